// The observable registry: paths resolved into nested nodes, observables and options
// found or made in them, observers attached by kind, values published to them and echoed
// to the debug stream, the progress clock of a wrapper, and nests that share their arrays.

#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Nest.h>
#include <VELTBase/Gk_ObsWraper.h>
#include <VELTBase/Gk_Observable.h>
#include <VELTBase/Gk_ObservableDoc.h>
#include <VELTBase/Gk_Observer.h>
#include <VELTBase/VELTAbortException.h>
#include <VELTBase/VELTOption.h>
#include <VELTBase/VELTRoloNode.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTStringOutputStream.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

// Installs a string stream as the debug echo for the guard's life and puts back the
// stream it found.
class ScopedDebugStream {
public:
  // m_stream is declared before m_previous, so it is already constructed when its address is
  // installed here; the stream handed back is the one the destructor installs again, which makes
  // nested guards restore in reverse order.
  ScopedDebugStream() : m_previous(Gk_ObservableDoc::installDebugStream(&m_stream)) {}
  ~ScopedDebugStream() { Gk_ObservableDoc::installDebugStream(m_previous); }
  ScopedDebugStream(const ScopedDebugStream&) = delete;
  ScopedDebugStream& operator=(const ScopedDebugStream&) = delete;

  // A null pointer from contents() is read as empty text, since a std::string cannot be built from
  // a null char pointer.
  std::string Text() {
    const Gk_String& text = m_stream.contents();
    return static_cast<char*>(text) != nullptr ? std::string(static_cast<char*>(text)) : std::string();
  }

private:
  VELTStringOutputStream m_stream;
  VELTOutputStream* m_previous;
};

// Detaches every observer of a path when the test leaves, so that no observable of the
// process-wide registry keeps a pointer to an observer that is gone.
class ScopedObservers {
public:
  explicit ScopedObservers(const char* path) : m_path(path) {}
  // Removal goes by path, so every observer attached to that observable is detached, including
  // ones attached without this guard.
  ~ScopedObservers() { Gk_ObservableDoc::removeAllObserver(Gk_ROString(m_path.c_str())); }
  ScopedObservers(const ScopedObservers&) = delete;
  ScopedObservers& operator=(const ScopedObservers&) = delete;

private:
  std::string m_path;
};

// Records every call as one line of text.
class Recorder : public Gk_Observer {
public:
  // The kind given here is what getType reports, and attachObserver refuses an observer whose kind
  // differs from the observable's, as the attach test shows.
  explicit Recorder(Type type) : m_type(type) {}
  Type getType() override { return m_type; }
  void notifyOther() override { calls.push_back("other"); }
  void update(int v) override { calls.push_back("int " + std::to_string(v)); }
  // std::to_string prints six decimals, so 1.5 is recorded as "double 1.500000", and the expected
  // lists below are spelt that way.
  void update(double v) override { calls.push_back("double " + std::to_string(v)); }
  void update(Gk_String v) override { calls.push_back(std::string("string ") + static_cast<char*>(v)); }
  // Only whether each pointer is null is kept: a call with (&a, nullptr) records "entity a0".
  void update(void* a, void* b) override {
    calls.push_back(std::string("entity ") + (a != nullptr ? "a" : "0") + (b != nullptr ? "b" : "0"));
  }
  void done(int v) override { calls.push_back("done " + std::to_string(v)); }
  // The seconds passed to over are kept so the timing test can compare them with the process
  // clock.
  void over(double s) override {
    calls.push_back("over");
    seconds = s;
  }
  void intInfo(int v) override { calls.push_back("intInfo " + std::to_string(v)); }
  void doubleInfo(double v) override { calls.push_back("doubleInfo " + std::to_string(v)); }
  void stringInfo(Gk_String v) override { calls.push_back(std::string("stringInfo ") + static_cast<char*>(v)); }

  std::vector<std::string> calls;
  // -1 marks that over was never called; any call overwrites it, even with 0.0.
  double seconds = -1.0;

private:
  Type m_type;
};

// Linear search by exact name among the direct children only; null when nothing matches, which
// lets the tests assert that a node was not made.
VELTRoloNode* Child(VELTRoloNode* node, const char* name) {
  const VELTDynamicArray<VELTRoloNode*>& children = node->getChildren();
  for (int i = 0; i < children.size(); ++i) {
    if (std::string(static_cast<char*>(children[i]->getName())) == name) return children[i];
  }
  return nullptr;
}

// std::clock counts processor time used by the process, not wall time, so sleeping would not
// advance it; that is why BurnUntil keeps the processor busy instead.
double ProcessSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Spends processor time until the process has used at least `seconds` in all.
void BurnUntil(double seconds) {
  // volatile keeps the loop from being optimised away; the clock is read only between batches of
  // 100000 steps, so the target can be overshot by one batch.
  volatile double sink = 0.0;
  while (ProcessSeconds() < seconds) {
    for (int i = 0; i < 100000; ++i) sink = sink + i * 0.5;
  }
}

TEST(ObservableRegistry, AddObservableMakesDirectoriesAndOneObservable) {
  // The last path component names the observable and the components before it become nodes below
  // the root.
  Gk_ObsWraper first = Gk_ObservableDoc::addObservable(Gk_ROString("/ObsAdd/Translate/Progress"),
                                                       Gk_Observer::PROGRESS);
  ASSERT_NE(first.getObservable(), nullptr);
  EXPECT_EQ(std::string(static_cast<char*>(first.getName())), "/ObsAdd/Translate/Progress");
  EXPECT_EQ(first.getObservable()->getType(), Gk_Observer::PROGRESS);
  // A new observable's value starts as its own name, the last component "Progress".
  EXPECT_EQ(std::string(static_cast<char*>(first.getObservable()->getValue())), "Progress");

  VELTRoloNode* dir = Child(Gk_Nest::fetchRoot(), "ObsAdd");
  ASSERT_NE(dir, nullptr);
  VELTRoloNode* translate = Child(dir, "Translate");
  ASSERT_NE(translate, nullptr);
  EXPECT_EQ(translate->getChildren().size(), 0) << "the last component never becomes a node";
  ASSERT_EQ(translate->getObservables().size(), 1);

  // The same path, spelt without the leading "/", with "//", or as a VELTString: the
  // same observable, nothing new made.
  const char* spellings[] = {"/ObsAdd/Translate/Progress", "ObsAdd/Translate/Progress", "/ObsAdd//Translate/Progress"};
  for (const char* path : spellings) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Gk_ObservableDoc::addObservable(Gk_ROString(path), Gk_Observer::PROGRESS).getObservable(),
              first.getObservable());
  }
  EXPECT_EQ(Gk_ObservableDoc::addObservable(VELTString("/ObsAdd/Translate/Progress"), Gk_Observer::PROGRESS)
                .getObservable(),
            first.getObservable());
  EXPECT_EQ(translate->getObservables().size(), 1);
  EXPECT_EQ(dir->getChildren().size(), 1);

  // Looked up without making anything.
  EXPECT_EQ(Gk_ObservableDoc::fetchObservable(Gk_ROString("/ObsAdd/Translate"), "Progress").getObservable(),
            first.getObservable());
  // With a null name the path's last component is taken as the name, so this finds the same
  // observable as the call above.
  EXPECT_EQ(Gk_ObservableDoc::fetchObservable(Gk_ROString("/ObsAdd/Translate/Progress"), nullptr).getObservable(),
            first.getObservable());
  // "/ObsAdd/Translate" fails with a null name because "Translate" is then the observable's name
  // and "ObsAdd" holds no observable, only the "Translate" node.
  const char* absent[] = {"/ObsAdd/Translate/Other", "/ObsAdd/Missing/Progress", "/ObsAdd/Translate/Progress/x",
                          "/ObsAdd/Translate"};
  for (const char* path : absent) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Gk_ObservableDoc::fetchObservable(Gk_ROString(path), nullptr).getObservable(), nullptr);
  }
  // Failed lookups make no nodes: neither "Missing" nor a "Progress" node exists afterwards.
  EXPECT_EQ(Child(dir, "Missing"), nullptr);
  EXPECT_EQ(Child(translate, "Progress"), nullptr);
}

TEST(ObservableRegistry, OptionsAreFoundByTheirNameOrMade) {
  // false means look up only; true makes the option and any directories missing on the way.
  EXPECT_EQ(Gk_Nest::GetOption(Gk_ROString("/ObsOptions/Read/Tolerance"), false), nullptr);
  VELTOption* made = Gk_Nest::GetOption(Gk_ROString("/ObsOptions/Read/Tolerance"), true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Gk_Nest::GetOption(Gk_ROString("/ObsOptions/Read/Tolerance"), false), made)
      << "an option made undefined is still found by its name";
  EXPECT_EQ(Gk_Nest::GetOption(Gk_ROString("/ObsOptions/Read/tolerance"), false), nullptr) << "case matters";

  // A host gives the option its type by assigning a defined one; it is found still.
  *made = VELTOption(VELTOptionName(VELTString("Tolerance")), 0.5, false);
  // Asking to create an option that exists returns the one already there, not a second one.
  EXPECT_EQ(Gk_Nest::GetOption(Gk_ROString("/ObsOptions/Read/Tolerance"), true), made);
  double value = 0.0;
  ASSERT_TRUE(made->GetValue(value).IsSuccess());
  EXPECT_EQ(value, 0.5);

  Gk_Nest* nest = nullptr;
  {
    Gk_ROString path("/ObsOptions/Read/Tolerance");
    // fetch advances the path it is given past the directory components, so after the call the
    // same object reads "Tolerance".
    nest = Gk_Nest::fetch(&path, false);
    EXPECT_EQ(std::string(static_cast<const char*>(path)), "Tolerance") << "the offset is left at the last component";
  }
  ASSERT_NE(nest, nullptr);
  EXPECT_EQ(nest->getOptions().size(), 1);
  Gk_ROString none;
  // An empty path and a null path both lead to the root, whatever the create flag.
  EXPECT_EQ(Gk_Nest::fetch(&none, false), Gk_Nest::fetchRoot());
  EXPECT_EQ(Gk_Nest::fetch(nullptr, true), Gk_Nest::fetchRoot());
}

TEST(ObservableRegistry, ObserversAttachOnlyToObservablesOfTheirKind) {
  const char* path = "/ObsAttach/Count";
  ScopedObservers cleanup(path);
  (void)Gk_ObservableDoc::addObservable(Gk_ROString(path), Gk_Observer::PROGRESS);
  Recorder integer(Gk_Observer::INTEGER);
  Recorder progress(Gk_Observer::PROGRESS);

  EXPECT_FALSE(Gk_ObservableDoc::attachObserver(Gk_ROString(path), &integer)) << "kind differs";
  // A null observer and a path with no observable are both refused before anything is attached.
  EXPECT_FALSE(Gk_ObservableDoc::attachObserver(Gk_ROString(path), nullptr));
  EXPECT_FALSE(Gk_ObservableDoc::attachObserver(Gk_ROString("/ObsAttach/None"), &progress));
  EXPECT_EQ(Gk_ObservableDoc::fetchObservable(Gk_ROString("/ObsAttach/None"), nullptr).getObservable(), nullptr)
      << "attaching makes no observable";
  EXPECT_TRUE(Gk_ObservableDoc::attachObserver(Gk_ROString(path), &progress));
  EXPECT_FALSE(Gk_ObservableDoc::attachObserver(Gk_ROString(path), &progress)) << "attached already";

  Gk_ObsWraper wrapper = Gk_ObservableDoc::fetchObservable(Gk_ROString(path), nullptr);
  ASSERT_NE(wrapper.getObservable(), nullptr);
  // The refused second attach left the set at one observer.
  EXPECT_EQ(wrapper.getObservable()->getObservers().GetCount(), 1);
  EXPECT_TRUE(integer.calls.empty());

  EXPECT_FALSE(Gk_ObservableDoc::removeObserver(Gk_ROString(path), &integer));
  EXPECT_TRUE(Gk_ObservableDoc::removeObserver(Gk_ROString(path), &progress));
  EXPECT_FALSE(Gk_ObservableDoc::removeObserver(Gk_ROString(path), &progress));
  // With no observer left, publishing still succeeds and reaches nobody.
  wrapper.setDone(3);
  EXPECT_TRUE(progress.calls.empty()) << "a removed observer hears nothing";

  // Many observers: the set grows past its first slots and every one is called once.
  std::vector<Recorder> many(40, Recorder(Gk_Observer::PROGRESS));
  // The vector is filled completely before any address is taken, so no reallocation can move a
  // Recorder that is already attached.
  for (Recorder& r : many) ASSERT_TRUE(Gk_ObservableDoc::attachObserver(Gk_ROString(path), &r));
  wrapper.setDone(7);
  for (const Recorder& r : many) EXPECT_EQ(r.calls, std::vector<std::string>{"done 7"});
  Gk_ObservableDoc::removeAllObserver(Gk_ROString(path));
  EXPECT_EQ(wrapper.getObservable()->getObservers().GetCount(), 0);
  wrapper.setDone(8);
  // many[0] still holds only "done 7": setDone(8) came after removeAllObserver.
  EXPECT_EQ(many[0].calls.size(), 1u);
}

TEST(ObservableRegistry, ValuesReachObserversOfTheirKindAndOthersAreNotified) {
  const char* intPath = "/ObsPublish/Int";
  const char* progressPath = "/ObsPublish/Progress";
  const char* entityPath = "/ObsPublish/Entity";
  ScopedObservers cleanInt(intPath);
  ScopedObservers cleanProgress(progressPath);
  ScopedObservers cleanEntity(entityPath);

  Gk_ObsWraper ints = Gk_ObservableDoc::addObservable(Gk_ROString(intPath), Gk_Observer::INTEGER);
  Recorder integer(Gk_Observer::INTEGER);
  ASSERT_TRUE(Gk_ObservableDoc::attachObserver(Gk_ROString(intPath), &integer));
  // On an INTEGER observer only setInt arrives as update(int); setDone, setDouble and setString
  // each arrive as notifyOther.
  ints.setInt(5);
  ints.setDone(1);
  ints.setDouble(2.5);
  ints.setString(Gk_String("x"));
  EXPECT_EQ(integer.calls, (std::vector<std::string>{"int 5", "other", "other", "other"}));

  Gk_ObsWraper progress = Gk_ObservableDoc::addObservable(Gk_ROString(progressPath), Gk_Observer::PROGRESS);
  Recorder watcher(Gk_Observer::PROGRESS);
  ASSERT_TRUE(Gk_ObservableDoc::attachObserver(Gk_ROString(progressPath), &watcher));
  // A progress observer gets setMax as update(int), hence "int 10" first, while setInt(9) on it
  // becomes "other": what a call delivers depends on the observer's kind, not on the setter's name
  // alone.
  progress.setMax(10);
  progress.setDone(4);
  progress.setIntInfo(2);
  progress.setDoubleInfo(0.25);
  progress.setStringInfo(Gk_String("step"));
  progress.setInt(9);
  progress.setOver();
  EXPECT_EQ(watcher.calls, (std::vector<std::string>{"int 10", "done 4", "intInfo 2", "doubleInfo 0.250000",
                                                     "stringInfo step", "other", "over"}));

  // The observable's kind is not the wrapper's business: a progress value published on a
  // double observable reaches a double observer as a notification.
  Gk_ObsWraper doubles = Gk_ObservableDoc::addObservable(Gk_ROString("/ObsPublish/Double"), Gk_Observer::DOUBLE);
  // Declared after the wrapper, so its cleanup runs before the wrapper goes; it covers a path the
  // earlier guards do not.
  ScopedObservers cleanDouble("/ObsPublish/Double");
  Recorder real(Gk_Observer::DOUBLE);
  ASSERT_TRUE(Gk_ObservableDoc::attachObserver(Gk_ROString("/ObsPublish/Double"), &real));
  doubles.setDouble(1.5);
  // A double observer takes setDouble as update(double) but setDoubleInfo only as notifyOther.
  doubles.setDoubleInfo(1.5);
  EXPECT_EQ(real.calls, (std::vector<std::string>{"double 1.500000", "other"}));

  Gk_ObsWraper entities = Gk_ObservableDoc::addObservable(Gk_ROString(entityPath), Gk_Observer::ENTITY_CALLBACK);
  Recorder entity(Gk_Observer::ENTITY_CALLBACK);
  ASSERT_TRUE(Gk_ObservableDoc::attachObserver(Gk_ROString(entityPath), &entity));
  int a = 0;
  // &a is non-null and the second pointer null, so the record is "entity a0".
  entities.setEntityCallback(&a, nullptr);
  entities.setInt(1);
  EXPECT_EQ(entity.calls, (std::vector<std::string>{"entity a0", "other"}));
}

TEST(ObservableRegistry, EveryValueIsEchoedAsOneLine) {
  // A wrapper with no observable still has a name, and the echo lines are prefixed with it.
  Gk_ObsWraper p(nullptr, Gk_String("p"));
  {
    ScopedDebugStream echo;
    // setMax is echoed as "p( start) : 10"; the other values as "name : value", with doubles
    // printed shortly (2.5, 0.125), unlike std::to_string.
    p.setMax(10);
    p.setDone(3);
    p.setInt(-4);
    p.setDouble(2.5);
    p.setString(Gk_String("text"));
    p.setIntInfo(1);
    p.setDoubleInfo(0.125);
    p.setStringInfo(Gk_String("info"));
    // Nine values are published but eight lines are expected: the entity callback writes no echo
    // line.
    p.setEntityCallback(&p, &p);
    EXPECT_EQ(echo.Text(),
              "p( start) : 10\n"
              "p : 3\n"
              "p : -4\n"
              "p : 2.5\n"
              "p : text\n"
              "p : 1\n"
              "p : 0.125\n"
              "p : info\n");
  }
  // Without a stream nothing is written anywhere, and a wrapper without observable
  // publishes safely.
  p.setInt(1);
  // The guard has gone and restored the stream it found, so these calls must not write into the
  // destroyed string stream.
  p.setOver();

  // A wrapper from a lookup that found nothing only echoes.
  ScopedDebugStream echo;
  // The echo name is the path joined to the given name with "/", as the expected
  // "/ObsEcho/Nothing/x" shows.
  Gk_ObsWraper none = Gk_ObservableDoc::fetchObservable(Gk_ROString("/ObsEcho/Nothing"), "x");
  EXPECT_EQ(none.getObservable(), nullptr);
  none.setInt(7);
  EXPECT_EQ(echo.Text(), "/ObsEcho/Nothing/x : 7\n");
}

TEST(ObservableRegistry, ProgressTimeIsCountedFromTheWrappersOwnStart) {
  const char* path = "/ObsTiming/Progress";
  ScopedObservers cleanup(path);
  Recorder watcher(Gk_Observer::PROGRESS);
  Gk_ObsWraper never = Gk_ObservableDoc::addObservable(Gk_ROString(path), Gk_Observer::PROGRESS);
  ASSERT_TRUE(Gk_ObservableDoc::attachObserver(Gk_ROString(path), &watcher));

  // Enough processor time used by the process that the whole of it could not pass for
  // the elapsed time of a task that was never started.
  BurnUntil(0.3);
  {
    ScopedDebugStream echo;
    // This wrapper never had setMax called, so it reports 0.0 seconds and echoes "( over) : 0.0".
    never.setOver();
    EXPECT_EQ(watcher.seconds, 0.0);
    EXPECT_EQ(echo.Text(), "/ObsTiming/Progress( over) : 0.0\n");
  }

  Gk_ObsWraper timed = Gk_ObservableDoc::addObservable(Gk_ROString(path), Gk_Observer::PROGRESS);
  // setMax is what starts this wrapper's clock.
  timed.setMax(100);
  const double started = ProcessSeconds();
  BurnUntil(started + 0.05);
  // The copy is made after the burn, so the reported time shows the start was copied from timed
  // rather than taken at the copy.
  Gk_ObsWraper copy(timed);  // the start travels with the wrapper
  copy.setOver();
  const double total = ProcessSeconds();
  // Example: started 0.30, burned to 0.35, total 0.351; the reported seconds must lie between 0.03
  // and about 0.071 and below 0.151, while counting from process start would give about 0.35.
  EXPECT_GE(watcher.seconds, 0.03);
  EXPECT_LE(watcher.seconds, total - started + 0.02);
  EXPECT_LT(watcher.seconds, total - 0.2) << "counted from the start, not from the process start";
}

TEST(ObservableRegistry, AbortIsCheckedAfterTheLookup) {
  (void)Gk_ObservableDoc::addObservable(Gk_ROString("/ObsAbort/Value"), Gk_Observer::INTEGER);
  // The abort flag is set only after the observable exists, so the throw comes from the check
  // after a successful lookup.
  Gk_ErrMgr::setAbort();
  EXPECT_THROW(Gk_ObservableDoc::addObservable(Gk_ROString("/ObsAbort/Value"), Gk_Observer::INTEGER),
               VELTAbortException);
  // Throwing cleared the flag, so it is set again before the option call.
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
  Gk_ErrMgr::setAbort();
  EXPECT_THROW((void)Gk_Nest::GetOption(Gk_ROString("/ObsAbort/Option"), true), VELTAbortException);

  // The registry lock was let go on the way out: another thread can take it.
  bool attached = true;
  Recorder observer(Gk_Observer::DOUBLE);
  // If the registry lock were still held by the main thread, this thread would block and join
  // would never return.
  std::thread other([&] { attached = Gk_ObservableDoc::attachObserver(Gk_ROString("/ObsAbort/Value"), &observer); });
  other.join();
  EXPECT_FALSE(attached) << "kind differs, but the call came back";
}

TEST(ObservableRegistry, ObservablesAddedFromManyThreadsAreAllKept) {
  constexpr int kThreads = 4;
  constexpr int kEach = 50;
  std::vector<std::thread> threads;
  std::vector<std::vector<Gk_Observable*>> made(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &made] {
      for (int i = 0; i < kEach; ++i) {
        // i % 5 sends each thread into the same five directories so the threads race to make them;
        // t * kEach + i gives every observable a unique number from 0 to 199.
        const std::string path = "/ObsThreads/Dir" + std::to_string(i % 5) + "/v" + std::to_string(t * kEach + i);
        made[t].push_back(Gk_ObservableDoc::addObservable(Gk_ROString(path.c_str()), Gk_Observer::INTEGER)
                              .getObservable());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  VELTRoloNode* dir = Child(Gk_Nest::fetchRoot(), "ObsThreads");
  ASSERT_NE(dir, nullptr);
  // Five directories after the race means no directory was made twice, and the count below shows
  // no observable was lost.
  EXPECT_EQ(dir->getChildren().size(), 5) << "no directory made twice";
  int observables = 0;
  for (int i = 0; i < dir->getChildren().size(); ++i) observables += dir->getChildren()[i]->getObservables().size();
  EXPECT_EQ(observables, kThreads * kEach);
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kEach; ++i) {
      const std::string path = "/ObsThreads/Dir" + std::to_string(i % 5) + "/v" + std::to_string(t * kEach + i);
      // Each lookup must return the very pointer the creating thread got back.
      EXPECT_EQ(Gk_ObservableDoc::fetchObservable(Gk_ROString(path.c_str()), nullptr).getObservable(), made[t][i]);
    }
  }
}

// Counts its own destructions, so that a double deletion shows as a count and (under
// AddressSanitizer) as a use after free.
int g_observablesDeleted = 0;
class CountedObservable : public Gk_Observable {
public:
  CountedObservable() : Gk_Observable(Gk_String("counted")) {}
  // override relies on the base destructor being virtual, so deleting through a base pointer
  // reaches this count.
  ~CountedObservable() override { ++g_observablesDeleted; }
};

TEST(ObservableRegistry, NestsSharingTheirArraysDeleteTheContentsOnce) {
  // The counter is global and must start from zero for this test's counts.
  g_observablesDeleted = 0;
  {
    Gk_Nest original;
    // The nest is given objects made with new, and the counts below show it deletes them.
    original.getObservables().add(new CountedObservable);
    original.getOptions().add(new VELTOption(VELTOptionName(VELTString("Shared")), 1, false));
    {
      Gk_Nest copy(original);
      EXPECT_EQ(copy.getObservables().size(), 1);
      Gk_Nest assigned;
      assigned.getObservables().add(new CountedObservable);
      // Example: the count goes from 0 to 1 here, the deleted object being assigned's own; the
      // shared one stays.
      assigned = original;  // its own observable goes, the shared ones stay
      EXPECT_EQ(g_observablesDeleted, 1);
    }
    // The copy and the assigned nest are gone but the count is still 1, because original still
    // shares the observable.
    EXPECT_EQ(g_observablesDeleted, 1);
    VELTString name;
    // The shared option must have survived the other two nests; its name is read back to show
    // that.
    ASSERT_TRUE(original.getOptions()[0]->GetName(name).IsSuccess());
    EXPECT_EQ(name.compareTo(VELTString("Shared")), 0);
    const Gk_Nest& same = original;
    // Self-assignment must keep the contents, not delete what it is about to share.
    original = same;
    EXPECT_EQ(original.getObservables().size(), 1);
  }
  // Two deletions in all: assigned's own observable, and the shared one, deleted once when the
  // last nest went.
  EXPECT_EQ(g_observablesDeleted, 2);
}

TEST(ObservableRegistry, SerializeWritesTheTree) {
  (void)Gk_ObservableDoc::addObservable(Gk_ROString("/ObsSerialize/Sub/Level"), Gk_Observer::PROGRESS);
  VELTOption* option = Gk_Nest::GetOption(Gk_ROString("/ObsSerialize/Sub/Mode"), true);
  *option = VELTOption(VELTOptionName(VELTString("Mode")), 3, false);
  VELTStringOutputStream stream;
  VELTStreamFormatter out(&stream);
  // Serialising starts at the "ObsSerialize" node, so the root does not appear in the text.
  Child(Gk_Nest::fetchRoot(), "ObsSerialize")->serialize(out);
  const Gk_String& text = stream.contents();
  // Each level indents by four spaces, nodes end in "/", and options ("Mode = 3") come before
  // observables ("Level [progress]") even though Level was added first.
  EXPECT_EQ(std::string(static_cast<char*>(text)),
            "ObsSerialize/\n"
            "    Sub/\n"
            "        Mode = 3\n"
            "        Level [progress]\n");
}

}  // namespace
