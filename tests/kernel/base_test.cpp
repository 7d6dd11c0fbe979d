// Start-up and shut-down of the kernel, the call log and forced failures, options,
// versions and the session's file information.

#include <nevo/nevo.h>
#include <nevo/nevo_diagnostics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The names are in the same order as kInitializers and kTerminators. The call-log test builds the
// expected "api_initialize_" and "api_terminate_" names from them by index.
const char* const kComponents[] = {"spline",       "kernel",   "intersectors",       "euler_ops",
                                   "constructors", "generic_attributes", "booleans", "covering",
                                   "faceter"};

using EntryPoint = outcome (*)();
const EntryPoint kInitializers[] = {api_initialize_spline,       api_initialize_kernel,
                                    api_initialize_intersectors, api_initialize_euler_ops,
                                    api_initialize_constructors, api_initialize_generic_attributes,
                                    api_initialize_booleans,     api_initialize_covering,
                                    api_initialize_faceter};
const EntryPoint kTerminators[] = {api_terminate_spline,       api_terminate_kernel,
                                   api_terminate_intersectors, api_terminate_euler_ops,
                                   api_terminate_constructors, api_terminate_generic_attributes,
                                   api_terminate_booleans,     api_terminate_covering,
                                   api_terminate_faceter};
// Must equal the length of all three arrays, because the loops index them with it.
constexpr int kComponentCount = 9;

// Every test starts with an empty log and no forced failures, and leaves the kernel down.
class NevoBase : public ::testing::Test {
 protected:
  // Every count and log check starts from zero.
  void SetUp() override {
    nevo_clear_failures();
    nevo_clear_call_log();
  }
  // Components are stopped first, then the modeller, then the base, because each layer needs the
  // one below it. Each call repeats until it fails, which undoes starts nested by count. The guard
  // of 100 bounds each loop.
  void TearDown() override {
    nevo_clear_failures();
    nevo_restore_versions();
    for (EntryPoint terminate : kTerminators) {
      for (int guard = 0; guard < 100 && terminate().ok(); ++guard) {
      }
    }
    for (int guard = 0; guard < 100 && api_stop_modeller().ok(); ++guard) {
    }
    for (int guard = 0; guard < 100 && terminate_base(); ++guard) {
    }
    nevo_clear_call_log();
  }
};

TEST_F(NevoBase, FullStartAndStopRunsInOrder) {
  base_configuration config;
  // The context exists only while the modeller runs.
  EXPECT_EQ(intersct_context(), nullptr);
  ASSERT_TRUE(initialize_base(&config));
  ASSERT_EQ(api_start_modeller(0).error_number(), 0);
  EXPECT_NE(intersct_context(), nullptr);
  for (EntryPoint initialize : kInitializers) EXPECT_EQ(initialize().error_number(), 0);
  collapse_all_free_lists();
  // Components are terminated in the reverse of their start order.
  for (int i = kComponentCount - 1; i >= 0; --i) EXPECT_EQ(kTerminators[i]().error_number(), 0);
  EXPECT_EQ(api_stop_modeller().error_number(), 0);
  EXPECT_EQ(intersct_context(), nullptr);
  EXPECT_TRUE(terminate_base());

  // The log records every entry point in call order, with nothing else between.
  std::vector<std::string> expected = {"initialize_base", "api_start_modeller"};
  for (const char* component : kComponents) expected.push_back(std::string("api_initialize_") + component);
  expected.push_back("collapse_all_free_lists");
  for (int i = kComponentCount - 1; i >= 0; --i) expected.push_back(std::string("api_terminate_") + kComponents[i]);
  expected.push_back("api_stop_modeller");
  expected.push_back("terminate_base");
  EXPECT_EQ(nevo_call_log(), expected);
  EXPECT_EQ(nevo_call_count("api_initialize_kernel"), 1);
  EXPECT_EQ(nevo_call_count("no_such_entry"), 0);
  // An unknown name and null both count zero.
  EXPECT_EQ(nevo_call_count(nullptr), 0);
}

TEST_F(NevoBase, EntryPointsNeedTheirLayer) {
  // Each layer refuses to start until the layer below it is up.
  EXPECT_EQ(api_start_modeller(0).error_number(), NEVO_ERR_NOT_STARTED);  // no base layer
  EXPECT_FALSE(terminate_base());
  ASSERT_TRUE(initialize_base(nullptr));
  EXPECT_EQ(api_stop_modeller().error_number(), NEVO_ERR_NOT_STARTED);
  for (int i = 0; i < kComponentCount; ++i) {
    SCOPED_TRACE(kComponents[i]);
    EXPECT_EQ(kInitializers[i]().error_number(), NEVO_ERR_NOT_STARTED);  // no modeller
    EXPECT_EQ(kTerminators[i]().error_number(), NEVO_ERR_NOT_STARTED);   // not initialised
  }
  ASSERT_TRUE(api_start_modeller().ok());
  EXPECT_TRUE(api_initialize_booleans().ok());
  EXPECT_TRUE(api_terminate_booleans().ok());
  // The component is already terminated, so a second terminate fails.
  EXPECT_EQ(api_terminate_booleans().error_number(), NEVO_ERR_NOT_STARTED);
  EXPECT_EQ(nevo_call_count("api_terminate_booleans"), 3);  // failed calls are logged too
}

TEST_F(NevoBase, StartsNestByCount) {
  ASSERT_TRUE(initialize_base(nullptr));
  ASSERT_TRUE(initialize_base(nullptr));
  ASSERT_TRUE(api_start_modeller().ok());
  ASSERT_TRUE(api_start_modeller().ok());
  EXPECT_TRUE(api_stop_modeller().ok());
  // The first stop only lowers the count, so the context stays until the last stop.
  EXPECT_NE(intersct_context(), nullptr);
  EXPECT_TRUE(api_stop_modeller().ok());
  EXPECT_EQ(intersct_context(), nullptr);
  EXPECT_TRUE(terminate_base());
  // base_level counts the nested initialize_base calls still open.
  EXPECT_EQ(nevo_memory_stats().base_level, 1);
  EXPECT_TRUE(terminate_base());
  EXPECT_EQ(nevo_memory_stats().base_level, 0);
}

TEST_F(NevoBase, ForcedFailureHasNoEffectUntilCleared) {
  ASSERT_TRUE(initialize_base(nullptr));
  ASSERT_TRUE(api_start_modeller().ok());
  ASSERT_TRUE(nevo_set_failure("api_initialize_intersectors", 42));
  EXPECT_EQ(api_initialize_intersectors().error_number(), 42);
  EXPECT_EQ(api_initialize_intersectors().error_number(), 42);  // stays until cleared
  // The failed initialize left the component not initialised, so terminate is refused.
  EXPECT_EQ(api_terminate_intersectors().error_number(), NEVO_ERR_NOT_STARTED);
  EXPECT_TRUE(api_initialize_kernel().ok());  // others are unaffected

  // Setting 0 clears the forced failure for this one entry point.
  ASSERT_TRUE(nevo_set_failure("api_initialize_intersectors", 0));
  EXPECT_TRUE(api_initialize_intersectors().ok());
  EXPECT_TRUE(api_terminate_intersectors().ok());

  ASSERT_TRUE(nevo_set_failure("api_stop_modeller", 7));
  EXPECT_EQ(api_stop_modeller().error_number(), 7);
  // The forced failure on stop leaves the modeller running, so the context is still present.
  EXPECT_NE(intersct_context(), nullptr);
  nevo_clear_failures();
  EXPECT_TRUE(api_stop_modeller().ok());
  EXPECT_EQ(intersct_context(), nullptr);
}

TEST_F(NevoBase, OnlyEntryPointsWithAnOutcomeCanBeMadeToFail) {
  EXPECT_TRUE(nevo_set_failure("api_start_modeller", 1));
  EXPECT_TRUE(nevo_set_failure("api_set_file_info", 1));
  // initialize_base answers a bool and not an outcome, so it is refused. Unknown names and null
  // are refused too.
  EXPECT_FALSE(nevo_set_failure("initialize_base", 1));
  EXPECT_FALSE(nevo_set_failure("bs2_curve_init", 1));
  EXPECT_FALSE(nevo_set_failure("api_no_such_entry", 1));
  EXPECT_FALSE(nevo_set_failure(nullptr, 1));
}

TEST_F(NevoBase, BaseConfigurationSetsTheMemorySystem) {
  struct Case {
    int free_lists;
    int leak_detection;
  };
  // All four combinations of the two flags.
  const Case cases[] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.free_lists << "," << c.leak_detection);
    base_configuration config;
    config.enable_freelists = c.free_lists;
    config.enable_leak_detection = c.leak_detection;
    ASSERT_TRUE(initialize_base(&config));
    EXPECT_EQ(nevo_memory_stats().free_lists, c.free_lists != 0);
    EXPECT_EQ(nevo_memory_stats().leak_detection, c.leak_detection != 0);
    base_configuration ignored;  // a nested start keeps the first configuration
    // The flipped flag shows that the nested start ignores its configuration.
    ignored.enable_freelists = !c.free_lists;
    ASSERT_TRUE(initialize_base(&ignored));
    EXPECT_EQ(nevo_memory_stats().free_lists, c.free_lists != 0);
    EXPECT_TRUE(terminate_base());
    EXPECT_TRUE(terminate_base());
    // After the last terminate, both flags read false.
    EXPECT_FALSE(nevo_memory_stats().free_lists);
    EXPECT_FALSE(nevo_memory_stats().leak_detection);
  }
  ASSERT_TRUE(initialize_base(nullptr));  // defaults: free lists on, leak detection off
  EXPECT_TRUE(nevo_memory_stats().free_lists);
  EXPECT_FALSE(nevo_memory_stats().leak_detection);
}

TEST_F(NevoBase, OptionRegistryKnowsItsOptions) {
  option_header* option = find_option("r14_checks");
  ASSERT_NE(option, nullptr);
  // The lookup is by exact, case-sensitive name, as the unknown spellings below show.
  EXPECT_STREQ(option->name(), "r14_checks");
  EXPECT_EQ(option->default_value(), 0);
  option->set(1);
  // Each lookup returns the same object, so the value set here is what later lookups see.
  EXPECT_EQ(find_option("r14_checks"), option);
  EXPECT_EQ(find_option("r14_checks")->value(), 1);
  // reset returns the option to its default of 0.
  option->reset();
  EXPECT_EQ(option->value(), 0);

  for (const char* unknown : {"R14_CHECKS", "r14_check", "", "no_such_option"}) {
    EXPECT_EQ(find_option(unknown), nullptr) << unknown;
  }
  EXPECT_EQ(find_option(nullptr), nullptr);
}

TEST_F(NevoBase, VersionsCanBeForcedForTests) {
  const int major = get_major_version();
  EXPECT_GT(major, 0);
  EXPECT_GE(get_minor_version(), 0);
  EXPECT_GT(get_point_version(), 0);
  // TearDown also restores the versions, so an override cannot leak into other tests.
  nevo_override_versions(7, 2, 0);
  EXPECT_EQ(get_major_version(), 7);
  EXPECT_EQ(get_minor_version(), 2);
  EXPECT_EQ(get_point_version(), 0);
  nevo_restore_versions();
  EXPECT_EQ(get_major_version(), major);
}

// Bit 1 of the mask takes the product id and bit 2 takes the units. Units are checked only when
// taken. Bad units reject the whole call, so {3, "new", 0.0} leaves "base" in place although its
// product bit is set.
TEST_F(NevoBase, FileInfoTakesTheFieldsOfTheMask) {
  struct Case {
    unsigned mask;
    const char* product;
    double units;
    int error;
    const char* expected_product;
    double expected_units;
  };
  const Case cases[] = {
      {3, "new", 25.4, 0, "new", 25.4},
      {1, "new", 25.4, 0, "new", 1.0},
      {2, "new", 25.4, 0, "base", 25.4},
      {0, "new", 25.4, 0, "base", 1.0},
      {1, "new", 0.0, 0, "new", 1.0},  // units not taken, so not checked
      {3, "new", 0.0, NEVO_ERR_BAD_ARGUMENT, "base", 1.0},
      {2, "new", -1.0, NEVO_ERR_BAD_ARGUMENT, "base", 1.0},
      {3, "new", std::nan(""), NEVO_ERR_BAD_ARGUMENT, "base", 1.0},
      {3 | 0x100u, "new", 2.0, 0, "new", 2.0},  // unknown bits are ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " units " << c.units);
    FileInfo info;
    info.set_product_id("base");
    info.set_units(1.0);
    // Each case first resets both fields to "base" and 1.0.
    ASSERT_TRUE(api_set_file_info(3, info).ok());
    info.set_product_id(c.product);
    info.set_units(c.units);
    EXPECT_EQ(api_set_file_info(c.mask, info).error_number(), c.error);
    FileInfo back;
    EXPECT_TRUE(api_get_file_info(back).ok());
    EXPECT_STREQ(back.product_id(), c.expected_product);
    EXPECT_EQ(back.units(), c.expected_units);
  }
  ASSERT_TRUE(nevo_set_failure("api_set_file_info", 5));
  EXPECT_EQ(api_set_file_info(3, FileInfo()).error_number(), 5);
  // 9 cases with two set calls each, plus the forced failure: 19.
  EXPECT_EQ(nevo_call_count("api_set_file_info"), 2 * 9 + 1);
}

TEST(NevoFileInfo, ResetEmptiesIt) {
  FileInfo info;
  info.set_product_id("product");
  info.set_units(2.5);
  // reset leaves an empty product id and units of 0. A null product id also reads back as empty.
  info.reset();
  EXPECT_STREQ(info.product_id(), "");
  EXPECT_EQ(info.units(), 0.0);
  info.set_product_id(nullptr);
  EXPECT_STREQ(info.product_id(), "");
}

}  // namespace
