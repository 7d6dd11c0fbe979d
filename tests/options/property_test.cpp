/*
 * Checks properties and the property container. GetData reports a property's name, value and type.
 * A copied property is a separate object with its own holder count. A container built over a
 * dynamic array of handles reads that same array, so later additions show, and it hands out
 * properties by index through a handle.
 */
#include <VELTBase/VELTProperty.h>
#include <VELTBase/VELTPropertyContainer.h>

#include <gtest/gtest.h>

namespace {

TEST(PropertyTest, DataAndCopies) {
  VELTString name;
  VELTString value("x");
  int type = -1;
  // GetData overwrites all three outputs, even the preset "x" and -1, with the empty defaults and
  // type 0.
  VELTProperty().GetData(name, value, type);
  EXPECT_TRUE(name == VELTString());
  EXPECT_TRUE(value == VELTString());
  EXPECT_EQ(type, 0);
  EXPECT_EQ(VELTProperty::Unknown, 0);

  VELTPropertyHandle original(new VELTProperty(VELTString("Mass"), VELTProperty::Double, VELTString("1.5")));
  VELTPropertyHandle copy(new VELTProperty(*original));
  EXPECT_EQ(copy->GetReferenceCount(), 1u);  // a copy is a new object
  *original = VELTProperty(VELTString("Part"), VELTProperty::String, VELTString("bolt"));
  EXPECT_EQ(original->GetReferenceCount(), 1u);  // assignment leaves the holders alone
  copy->GetData(name, value, type);
  EXPECT_TRUE(name == VELTString("Mass"));
  EXPECT_TRUE(value == VELTString("1.5"));
  EXPECT_EQ(type, VELTProperty::Double);
  original->GetData(name, value, type);
  EXPECT_TRUE(value == VELTString("bolt"));
  EXPECT_EQ(type, VELTProperty::String);
}

TEST(PropertyContainerTest, SharesTheArrayAndHandsOutProperties) {
  VELTDynamicArray<VELTPropertyHandle> properties;
  VELTProperty* first = new VELTProperty(VELTString("A"), VELTProperty::Int, VELTString("1"));
  properties.add(VELTPropertyHandle(first));
  VELTTypedHandle<VELTPropertyContainer> container(new VELTPropertyContainer(properties, VELTString("Custom")));
  properties.add(VELTPropertyHandle(new VELTProperty(VELTString("B"), VELTProperty::Bool, VELTString("true"))));
  EXPECT_EQ(container->GetNumberOfUserProperties(), 2);  // added after construction, seen

  VELTPropertyHandle out;
  ASSERT_EQ(container->GetIthUserProperties(0, out), VELTResult::Success);
  EXPECT_EQ(out.Get(), first);
  // Handing the property out through `out` adds a second holder besides the array's handle, so the
  // count goes from 1 to 2.
  EXPECT_EQ(first->GetReferenceCount(), 2u);
  // -1 is below the range, 2 equals the count of two, and 1 << 30 is far beyond it; each fails,
  // and `out` keeps the property from index 0.
  for (int bad : {-1, 2, 1 << 30}) {
    EXPECT_EQ(container->GetIthUserProperties(bad, out), VELTResult::Failure) << bad;
    EXPECT_EQ(out.Get(), first);
  }

  EXPECT_TRUE(container->GetPropertyName() == VELTString("Custom"));
  container->SetPropertyName(VELTString("Other"));
  EXPECT_TRUE(container->GetPropertyName() == VELTString("Other"));
}

}  // namespace
