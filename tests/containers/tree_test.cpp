#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTTree.h>
#include <gtest/gtest.h>

#include "support/captured_descriptor.h"

#include <string>
#include <vector>

namespace {

using Node = VELTTree::VELTTreeNode;
using Iterator = VELTTree::VELTTreeNode::VELTTreeNodeIterator;

// A node that counts its own destruction, to see that a structure deletes each node once.
class CountedNode : public Node {
public:
  CountedNode(void* data, int* deleted) : Node(data), m_deleted(deleted) {}
  ~CountedNode() override { ++*m_deleted; }

private:
  int* m_deleted;
};

std::vector<Node*> Walk(Node* start) {
  std::vector<Node*> nodes;
  Iterator it(start);
  for (Node* node = it.GetNextNode(); node != nullptr; node = it.GetNextNode()) nodes.push_back(node);
  EXPECT_EQ(it.GetNextNode(), nullptr);  // the walk stays ended
  return nodes;
}

std::string DumpText(VELTTree& tree) {
  velt_test::CapturedDescriptor out(1);
  EXPECT_TRUE(out.Active());
  tree.Dump();
  return out.Text();
}

std::string Id(const Node* node) { return std::to_string(node->GetId()); }

bool SameData(void* key, void* data) { return key == data; }
bool Never(void*, void*) { return false; }
bool Always(void*, void*) { return true; }

// The root with children P and Q, and R under both.
struct Diamond {
  int root = 0, p = 0, q = 0, r = 0;
  VELTTree tree{&root};
  Node* P = tree.GetRoot()->AddChild(&p);
  Node* Q = tree.GetRoot()->AddChild(&q);
  Node* R = P->AddChild(&r);
  Diamond() { Q->AddChildPtr(R); }
};

TEST(VELTTreeTest, SharedChildIsWalkedCountedAndDumpedOnce) {
  Diamond d;
  int absent = 0;
  EXPECT_EQ(Walk(d.tree.GetRoot()), (std::vector<Node*>{d.P, d.R, d.Q}));
  EXPECT_EQ(d.tree.GetChildCount(), 4);
  const struct {
    void* data;
    int count;
  } counts[] = {{&d.root, 4}, {&d.p, 2}, {&d.q, 2}, {&d.r, 1}, {&absent, 0}};
  for (const auto& c : counts) EXPECT_EQ(d.tree.GetChildCount(c.data), c.count);

  const Node* root = d.tree.GetRoot();
  const std::string expected = "\n\n" +
      Id(root) + " # Parents 0: \n" + Id(root) + " # Children 2: " + Id(d.P) + " " + Id(d.Q) + " \n" +
      Id(d.P) + " # Parents 1: " + Id(root) + " \n" + Id(d.P) + " # Children 1: " + Id(d.R) + " \n" +
      Id(d.R) + " # Parents 2: " + Id(d.P) + " " + Id(d.Q) + " \n" + Id(d.R) + " # Children 0: \n" +
      Id(d.Q) + " # Parents 1: " + Id(root) + " \n" + Id(d.Q) + " # Children 1: " + Id(d.R) + " \n";
  EXPECT_EQ(DumpText(d.tree), expected);
}

TEST(VELTTreeTest, IdentifiersCountNodesMadeWithData) {
  int data = 0;
  Node first(&data);
  Node second(&data);
  Node plain;
  EXPECT_EQ(second.GetId(), first.GetId() + 1);
  EXPECT_EQ(plain.GetId(), 0);
  EXPECT_EQ(VELTTree().GetRoot()->GetId(), 0);
  Node* child = first.AddChild(&data);
  EXPECT_EQ(child->GetId(), second.GetId() + 1);
  EXPECT_GE(first.GetId(), 0);
}

TEST(VELTTreeTest, AddChildWithoutDataAddsNothing) {
  Node node;
  EXPECT_EQ(node.AddChild(nullptr), nullptr);
  EXPECT_EQ(node.GetChildren()->size(), 0);
}

// A null child stored by AddChildPtr is passed over by the walk, the counts and the
// dump; the children after it are still reached.
TEST(VELTTreeTest, NullChildrenArePassedOver) {
  int a = 0, b = 0;
  VELTTree tree;
  Node* root = tree.GetRoot();
  root->AddChildPtr(nullptr);
  Node* A = root->AddChild(&a);
  root->AddChildPtr(nullptr);
  Node* B = root->AddChild(&b);
  A->AddChildPtr(nullptr);
  EXPECT_EQ(root->GetChildren()->size(), 4);
  EXPECT_EQ(Walk(root), (std::vector<Node*>{A, B}));
  EXPECT_EQ(tree.GetChildCount(), 3);
  EXPECT_EQ(DumpText(tree), "\n\n0 # Parents 0: \n0 # Children 2: " + Id(A) + " " + Id(B) + " \n" +
                                Id(A) + " # Parents 1: 0 \n" + Id(A) + " # Children 0: \n" +
                                Id(B) + " # Parents 1: 0 \n" + Id(B) + " # Children 0: \n");
}

// Distinct nodes holding the same data are distinct nodes: each is walked.
TEST(VELTTreeTest, NodesWithEqualDataAreAllVisited) {
  int shared = 0;
  VELTTree tree(&shared);
  Node* A = tree.GetRoot()->AddChild(&shared);
  Node* B = tree.GetRoot()->AddChild(&shared);
  Node* C = A->AddChild(&shared);
  EXPECT_EQ(Walk(tree.GetRoot()), (std::vector<Node*>{A, C, B}));
  EXPECT_EQ(tree.GetChildCount(), 4);
  EXPECT_EQ(tree.GetChildCount(&shared), 4);  // the root is the first node holding it
}

TEST(VELTTreeTest, FindAnswersByWhatThisCallFound) {
  Diamond d;
  int other = 0;
  VELTDynamicArray<Node*> found;
  EXPECT_EQ(d.tree.Find(&d.r, nullptr, &found), VELTResult::InvalidArgument);
  EXPECT_EQ(d.tree.Find(&d.r, &SameData, nullptr), VELTResult::InvalidArgument);

  EXPECT_EQ(d.tree.Find(&d.r, &SameData, &found), VELTResult::Success);
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0], d.R);  // once, though two paths lead to it
  // Nothing matches now: the element already in the output does not make it a success.
  EXPECT_EQ(d.tree.Find(&other, &SameData, &found), VELTResult::NoEntityToTranslate);
  EXPECT_EQ(d.tree.Find(nullptr, &Never, &found), VELTResult::NoEntityToTranslate);
  EXPECT_EQ(found.size(), 1);

  VELTDynamicArray<Node*> all;
  EXPECT_EQ(d.tree.Find(nullptr, &Always, &all), VELTResult::Success);
  ASSERT_EQ(all.size(), 4);
  const Node* expected[] = {d.tree.GetRoot(), d.P, d.R, d.Q};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(all[i], expected[i]);

  VELTTree empty;
  delete empty.SetRoot(nullptr);
  EXPECT_EQ(empty.Find(nullptr, &Always, &all), VELTResult::NoEntityToTranslate);
}

TEST(VELTTreeTest, RootCanBeReplacedClearedAndSet) {
  int a = 0, b = 0;
  VELTTree tree(&a);
  Node* first = tree.GetRoot();
  first->AddChild(&b);
  Node* second = new Node(&b);
  EXPECT_EQ(tree.SetRoot(second), first);  // not deleted: the caller has it
  EXPECT_EQ(first->GetChildren()->size(), 1);
  EXPECT_EQ(tree.GetChildCount(), 1);
  tree.SetRoot(static_cast<void*>(&a));
  EXPECT_EQ(second->GetData(), &a);
  delete first;

  tree.ClearRoot();  // forgotten, not deleted
  EXPECT_EQ(tree.GetRoot(), nullptr);
  EXPECT_EQ(tree.GetChildCount(), 0);
  EXPECT_EQ(tree.GetChildCount(&a), 0);
  tree.SetRoot(static_cast<void*>(&b));  // nothing without a root
  EXPECT_EQ(DumpText(tree), "No Root Node found.\n");
  delete second;
}

// Deleting the structure deletes each node once, shared ones included; deleting one
// node leaves what other parents still hold.
TEST(VELTTreeTest, SharedChildrenAreDeletedOnce) {
  int deleted = 0;
  {
    VELTTree tree;
    Node* root = new CountedNode(&deleted, &deleted);
    delete tree.SetRoot(root);
    std::vector<Node*> level{root};
    int made = 1;
    for (int depth = 0; depth < 4; ++depth) {  // every node of a level under every node above
      std::vector<Node*> next;
      for (int i = 0; i < 3; ++i) next.push_back(new CountedNode(&deleted, &deleted));
      for (Node* parent : level) {
        for (Node* child : next) parent->AddChildPtr(child);
      }
      made += 3;
      level = next;
    }
    level[0]->AddChildPtr(level[1]);  // and a child linked twice to one parent
    level[0]->AddChildPtr(level[1]);
    EXPECT_EQ(tree.GetChildCount(), made);
    EXPECT_EQ(deleted, 0);
    deleted = -made;
  }
  EXPECT_EQ(deleted, 0);

  deleted = 0;
  Diamond d;
  delete d.P;  // R stays Q's child; the root forgets P
  EXPECT_EQ(Walk(d.tree.GetRoot()), (std::vector<Node*>{d.Q, d.R}));
  EXPECT_EQ(d.R->GetParents()->size(), 1);
}

TEST(VELTTreeTest, CyclesEndTheWalkAndDeleteCleanly) {
  int a = 0, b = 0;
  VELTTree tree(&a);
  Node* root = tree.GetRoot();
  Node* child = root->AddChild(&b);
  child->AddChildPtr(root);  // back to the start
  child->AddChildPtr(child);  // and to itself
  EXPECT_EQ(Walk(root), (std::vector<Node*>{child}));
  EXPECT_EQ(tree.GetChildCount(), 2);
}

// Copies of a tree share the nodes; the last one deletes them. A copied node is a view
// that never deletes the children.
TEST(VELTTreeTest, CopiesShareWithoutDoubleDeletion) {
  int deleted = 0;
  int a = 0;
  auto* tree = new VELTTree();
  delete tree->SetRoot(new CountedNode(&a, &deleted));
  tree->GetRoot()->AddChildPtr(new CountedNode(&a, &deleted));
  VELTTree copy(*tree);
  VELTTree assigned;
  assigned = copy;
  assigned = *tree;
  EXPECT_EQ(copy.GetRoot(), tree->GetRoot());
  delete tree;
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(copy.GetChildCount(), 2);
  copy.ClearRoot();
  EXPECT_EQ(assigned.GetChildCount(), 2);

  Node* original = assigned.GetRoot();
  {
    Node view(*original);
    EXPECT_EQ(view.GetId(), original->GetId());
    EXPECT_EQ(view.GetChildren()->size(), 1);
    Node assignedView;
    assignedView = view;
    EXPECT_EQ(Walk(&assignedView).size(), 1u);
  }
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(original->GetChildren()->size(), 1);
}

TEST(VELTTreeTest, IteratorRestartsAndCopiesItsWalk) {
  Diamond d;
  Iterator none;
  EXPECT_EQ(none.GetNextNode(), nullptr);
  EXPECT_EQ(none.GetCurrentObject(), nullptr);
  none.SetNode(d.P);
  EXPECT_EQ(none.GetCurrentObject(), &d.p);
  EXPECT_EQ(none.GetNextObject(), &d.r);

  Iterator it(d.tree.GetRoot());
  EXPECT_EQ(it.GetCurrentObject(), &d.root);
  EXPECT_EQ(it.GetNextObject(), &d.p);
  Iterator copy(it);
  EXPECT_EQ(it.GetNextObject(), &d.r);
  EXPECT_EQ(it.GetNextObject(), &d.q);
  EXPECT_EQ(it.GetNextObject(), nullptr);
  EXPECT_EQ(copy.GetNextNode(), d.R);  // the copy goes on from where it was made
  EXPECT_EQ(copy.GetNextNode(), d.Q);
  copy = it;
  EXPECT_EQ(copy.GetNextNode(), nullptr);

  it.SetNode(d.Q);
  EXPECT_EQ(it.GetNextNode(), d.R);
  EXPECT_EQ(it.GetNextNode(), nullptr);
  it.Clear();
  EXPECT_EQ(it.GetCurrentObject(), nullptr);
}

}  // namespace
