/*
 * Checks the task and progress events of a conversion: the name, level, task identifier, start or
 * end kind and description of each event and of its clone, the accessors, the finish time of a
 * translation, and which static Fire calls send an event. EventCases holds one row per constructed
 * event, and the first test walks every row for both the event and its clone. End-translation rows
 * set finishTimeLine, and the expected text then begins with a line built from the event's own
 * finish time. TaskTimingGuard switches task timing for one test and restores the earlier setting,
 * because VELTEndTaskEvent::Fire sends only while timing is on.
 */
#include <VELTBase/VELCConversionTaskEvent.h>
#include <VELTBase/VELTConversionStageEvent.h>
#include <VELTBase/VELTEndOptionsTaskEvent.h>
#include <VELTBase/VELTEndPostprocessDocumentEvent.h>
#include <VELTBase/VELTEndPreprocessDocumentEvent.h>
#include <VELTBase/VELTEndReadEntitiesTaskEvent.h>
#include <VELTBase/VELTEndReadFileTaskEvent.h>
#include <VELTBase/VELTEndTaskEvent.h>
#include <VELTBase/VELTEndTranslationTaskEvent.h>
#include <VELTBase/VELTEndWriteFileTaskEvent.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTStartPostprocessDocumentEvent.h>
#include <VELTBase/VELTStartPreprocessDocumentEvent.h>
#include <VELTBase/VELTStartReadEntitiesTaskEvent.h>
#include <VELTBase/VELTStartReadFileTaskEvent.h>
#include <VELTBase/VELTStartTranslateRepairEvent.h>
#include <VELTBase/VELTStartWriteFileTaskEvent.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <VELTBase/VELTThirdPartyProgressEvent.h>
#include <gtest/gtest.h>

#include "support/event_capture.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Separator line of 80 dashes that end-task descriptions write around their results.
const std::string kRule(80, '-');

// Turns an event's description into a string, giving an empty string when the stream holds no
// contents.
std::string Describe(VELCEvent& event) {
  VELTStringOutputStream out;
  event.GetFormattedDescription(&out);
  const char* bytes = out.contents();
  return bytes != nullptr ? std::string(bytes) : std::string();
}

// The base end-task description: the result between two rules.
std::string ResultLines(const std::string& eventName, const std::string& message) {
  // For example ResultLines("Healing", "Success") gives the rule, "Healing Result : Success" and
  // the rule again, each followed by a newline.
  return kRule + "\n" + eventName + " Result : " + message + "\n" + kRule + "\n";
}

// What the runtime's asctime gives in the C locale, built with strftime for comparison.
std::string ReferenceAsctime(const std::tm& t) {
  char text[64];
  // "%e" pads the day of the month with a space, as asctime does, so 5 March comes out as "Mar
  // 5". 64 bytes hold the fixed 25-character result.
  std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y\n", &t);
  return text;
}

// A translator's options event: the base is abstract and leaves description and copy
// to the derived class.
class OptionsEvent : public VELTEndOptionsTaskEvent {
public:
  // The result is handed to the base, which supplies the name "Options logging" and the "Options"
  // identifier checked in the table.
  explicit OptionsEvent(const VELTResult& result) : VELTEndOptionsTaskEvent(result) {}
  void GetFormattedDescription(VELTOutputStream* stream) override {
    VELTStreamFormatter out(stream);
    // The formatter writes 0.001 as "0.001", which the table expects.
    out << "Tolerance : " << 0.001 << out.newline;
  }
  // The clone copies the whole derived object, so the description survives cloning.
  VELCEvent* Clone() const override { return new OptionsEvent(*this); }
};

// Turns task timing on or off for the guard's life and puts back what it found.
class TaskTimingGuard {
public:
  // The setting is saved before it is changed, so the destructor can put back what was there.
  explicit TaskTimingGuard(bool enabled) : m_saved(VELTEndTaskEvent::IsTaskTimingEnabled()) {
    VELTEndTaskEvent::SetTaskTimingEnabled(enabled);
  }
  ~TaskTimingGuard() { VELTEndTaskEvent::SetTaskTimingEnabled(m_saved); }
  // Copying is deleted so that only one guard restores the saved setting.
  TaskTimingGuard(const TaskTimingGuard&) = delete;
  TaskTimingGuard& operator=(const TaskTimingGuard&) = delete;

private:
  bool m_saved;
};

// Whether a case is expected to be a task event at all, and if so whether a start or an end task.
enum class Kind { NotATask, Start, End };

struct EventCase {
  const char* label;
  std::function<VELCEvent*()> make;
  // Empty for events that write no description.
  std::string description;  // after the finish-time line when finishTimeLine is set
  const char* name;
  VELTEventLevel level;
  const char* identifier;  // null for events that are not task events
  Kind kind;
  // Set only for end-translation rows, whose text begins with the time the event was built.
  bool finishTimeLine = false;
};

// Expected names are exactly what GetEventName returns, and for many events this is a phrase such
// as "Writing File", not the class name. Silent end tasks, start events other than repair, and an
// end read file with no name all write nothing.
std::vector<EventCase> EventCases() {
  // The lambdas copy these results by value, so each call of make builds a new event from the same
  // result.
  const VELTResult ok(VELTResult::Success);
  const VELTResult failed(VELTResult::Failure);
  return {
      {"progress", [] { return new VELTThirdPartyProgressEvent(0.25); }, "",
       "VELTThirdPartyProgressEvent", 50, nullptr, Kind::NotATask},
      {"stage", [] { return new VELTConversionStageEvent("Reading", 2, 0.5, true); }, "",
       "VELCConversionStageEvent", 50, nullptr, Kind::NotATask},
      {"conversion", [] { return new VELCConversionTaskEvent(); }, "", "VELCConversionTaskEvent",
       50, "Conversion", Kind::Start},
      {"start read file", [] { return new VELTStartReadFileTaskEvent("part.stp"); }, "",
       "VELTStartReadFileTaskEvent", 50, "Read File", Kind::Start},
      {"start read entities", [] { return new VELTStartReadEntitiesTaskEvent(); }, "",
       "VELTStarReadEntitiesTaskEvent", 50, "Read Entities", Kind::Start},
      {"start write file",
       [] { return new VELTStartWriteFileTaskEvent(VELTFilePath("out/part.stp")); }, "",
       "Writing File", 50, "File Write", Kind::Start},
      {"start preprocess source", [] { return new VELTStartPreprocessDocumentEvent(true); }, "",
       "Start Source Document Preprocessing", 50, "Source Document Preprocessing", Kind::Start},
      {"start preprocess target", [] { return new VELTStartPreprocessDocumentEvent(false); }, "",
       "Start Target Document Preprocessing", 50, "Target Document Preprocessing", Kind::Start},
      {"start postprocess", [] { return new VELTStartPostprocessDocumentEvent(); }, "",
       "Start Target Document Postprocessing", 50, "Target Document Postprocessing", Kind::Start},
      {"repair", [] { return new VELTStartTranslateRepairEvent("Face", "Shell", 12, 30); },
       "Shell Face[12] {0}\n", "VELTStartTranslateRepairEvent", 30, "Repair", Kind::Start},
      {"repair without label",
       [] { return new VELTStartTranslateRepairEvent(nullptr, "Shell", 12, 70); }, "",
       "VELTStartTranslateRepairEvent", 70, "Repair", Kind::Start},
      {"repair without representation",
       [] { return new VELTStartTranslateRepairEvent("Face", nullptr, 12, 30); }, "",
       "VELTStartTranslateRepairEvent", 30, "Repair", Kind::Start},
      {"end task", [ok] { return new VELTEndTaskEvent(ok, "Healing", "Heal", 70, false); },
       ResultLines("Healing", "Success"), "Healing", 70, "Heal", Kind::End},
      {"end task from code",
       [] { return new VELTEndTaskEvent(VELTResult::Aborted, "Healing", "Heal", 50, false); },
       ResultLines("Healing", "Aborted"), "Healing", 50, "Heal", Kind::End},
      {"end task silent", [ok] { return new VELTEndTaskEvent(ok, "Healing", "Heal", 50, true); },
       "", "Healing", 50, "Heal", Kind::End},
      {"end options", [ok] { return new OptionsEvent(ok); }, "Tolerance : 0.001\n",
       "Options logging", 50, "Options", Kind::End},
      {"end read file", [ok] { return new VELTEndReadFileTaskEvent(ok, nullptr); }, "",
       "File Reading", 50, "Read File", Kind::End},
      {"end read entities", [failed] { return new VELTEndReadEntitiesTaskEvent(failed); },
       ResultLines("Entity Reading", "Failure"), "Entity Reading", 50, "Read Entities",
       Kind::End},
      {"end preprocess source", [ok] { return new VELTEndPreprocessDocumentEvent(ok, true); },
       ResultLines("Source Document Preprocessing", "Success"), "Source Document Preprocessing",
       50, "Source Document Preprocessing", Kind::End},
      {"end preprocess target", [ok] { return new VELTEndPreprocessDocumentEvent(ok, false); },
       ResultLines("Target Document Preprocessing", "Success"), "Target Document Preprocessing",
       50, "Target Document Preprocessing", Kind::End},
      {"end postprocess", [ok] { return new VELTEndPostprocessDocumentEvent(ok); },
       ResultLines("Target Document Postprocessing", "Success"),
       "Target Document Postprocessing", 50, "Target Document Postprocessing", Kind::End},
      {"end translation, success",
       [ok] { return new VELTEndTranslationTaskEvent(ok, false, 3); },
       ResultLines("Translation", "Success") + kRule + "\n", "Translation", 50, "Translation",
       Kind::End, true},
      {"end translation, failed entities counted",
       [failed] { return new VELTEndTranslationTaskEvent(failed, false, 3); },
       ResultLines("Translation", "Failure") + "Failed Entities : 3\n" + kRule + "\n",
       "Translation", 50, "Translation", Kind::End, true},
      {"end translation, partial success in assembly",
       [] { return new VELTEndTranslationTaskEvent(VELTResult::PartialSuccess, true, 0); },
       ResultLines("Translation", "Partial Success") + "Failed Entities : 0\n" + kRule + "\n" +
           "End Translation of Part Definition Document In Assembly\n" + kRule + "\n",
       "Translation", 50, "Translation", Kind::End, true},
      {"end translation, failed entities not counted",
       [failed] { return new VELTEndTranslationTaskEvent(failed, false, -1); },
       ResultLines("Translation", "Failure") + kRule + "\n", "Translation", 50, "Translation",
       Kind::End, true},
      {"end write file", [ok] { return new VELTEndWriteFileTaskEvent("part.stp", ok); },
       "Output File \"part.stp\" is Successfully Written\n" + kRule + "\n", "File Write", 50,
       "File Write", Kind::End},
      {"end write file, empty name", [ok] { return new VELTEndWriteFileTaskEvent("", ok); },
       "Output File is Successfully Written\n" + kRule + "\n", "File Write", 50, "File Write",
       Kind::End},
      {"end write file, aborted",
       [] { return new VELTEndWriteFileTaskEvent("part.stp", VELTResult::Aborted); },
       "Output File \"part.stp\" Writing is Aborted\n" + kRule + "\n", "File Write", 50,
       "File Write", Kind::End},
      {"end write file, failed, name outside ASCII",
       [failed] {
         // A zero-terminated string of 16-bit code units; the two units above 127 each appear as
         // '*' in the description.
         const unsigned short name[] = {0x00E9, 't', 0x4E00, '.', 's', 't', 'p', 0};
         return new VELTEndWriteFileTaskEvent(VELTString(name), failed);
       },
       "Output File \"*t*.stp\" Writing has Failed with code 16777217\n" + kRule + "\n",
       "File Write", 50, "File Write", Kind::End},
  };
}

// Every event, and a clone of it, has the name, level, task identifier and kind of the
// tables and writes the expected bytes.
TEST(TaskEvents, NamesLevelsIdentifiersAndDescriptions) {
  // The factory is called once per case, so each case works on a new event and a new clone.
  for (const EventCase& c : EventCases()) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<VELCEvent> event(c.make());
    std::unique_ptr<VELCEvent> clone(event->Clone());
    // The same checks run on the event and on its clone, so Clone must copy every field the
    // description uses.
    for (VELCEvent* e : {event.get(), clone.get()}) {
      ASSERT_NE(e->GetEventName(), nullptr);
      EXPECT_STREQ(e->GetEventName(), c.name);
      EXPECT_EQ(e->GetLevel(), c.level);
      std::string expected = c.description;
      // The time line is built from the event's own GetFinishTime, so the expectation does not
      // depend on the moment the test runs.
      if (c.finishTimeLine) {
        const auto* translation = dynamic_cast<VELTEndTranslationTaskEvent*>(e);
        ASSERT_NE(translation, nullptr);
        expected = "Finish Time : " + ReferenceAsctime(translation->GetFinishTime()) + "\n" +
                   expected;
      }
      EXPECT_EQ(Describe(*e), expected);

      // Events that are not task events must fail this cast and report IsTimed false. Every task
      // event reports IsTimed true.
      auto* task = dynamic_cast<VELCTaskEvent*>(e);
      if (c.kind == Kind::NotATask) {
        EXPECT_EQ(task, nullptr);
        EXPECT_FALSE(e->IsTimed());
        continue;
      }
      ASSERT_NE(task, nullptr);
      EXPECT_TRUE(task->IsTimed());
      char* identifier = nullptr;
      // The call returns 0 and sets the pointer to the identifier text.
      EXPECT_EQ(task->GetTaskIdentifier(identifier), 0u);
      ASSERT_NE(identifier, nullptr);
      EXPECT_STREQ(identifier, c.identifier);
      EXPECT_EQ(task->GetKind(),
                c.kind == Kind::Start ? VELCTaskEvent::Start : VELCTaskEvent::End);
    }
  }
}

TEST(TaskEvents, FieldsAndAccessors) {
  double progress = 0;
  // The progress value is handed back through the reference argument.
  VELTThirdPartyProgressEvent(0.75).GetProgress(progress);
  EXPECT_EQ(progress, 0.75);

  // Threads the pool did not start have index 0, the main thread included.
  int workerIndex = -1;
  // A plain std::thread is not started by the pool, so the event built inside it reports index 0,
  // the same as the main thread.
  std::thread([&workerIndex] { workerIndex = VELTConversionStageEvent("s", 1, 0, false).GetThreadID(); })
      .join();
  EXPECT_EQ(workerIndex, 0);
  VELTConversionStageEvent stage("Writing", 4, 0.9, false);
  EXPECT_EQ(stage.GetThreadID(), 0);
  EXPECT_STREQ(stage.GetStageText(), "Writing");
  EXPECT_EQ(stage.GetStage(), 4);

  const char* label = "Edge";
  VELTStartTranslateRepairEvent repair(label, "Wire", 7, 30);
  // The event keeps the caller's pointer, so the label must outlive it.
  EXPECT_EQ(repair.GetLabel(), label);  // not copied
  EXPECT_STREQ(repair.GetRepresentation(), "Wire");
  EXPECT_EQ(repair.GetEntityNumber(), 7);
  EXPECT_EQ(repair.GetThreadID(), 0);

  // File names: copied, converted from a string, null when empty.
  EXPECT_STREQ(VELTStartReadFileTaskEvent("a/b.igs").GetFileName(), "a/b.igs");
  EXPECT_STREQ(VELTStartReadFileTaskEvent(VELTString("model.x_t")).GetFileName(), "model.x_t");
  // Both an empty name and a null pointer give a null file name; so does an empty VELTString.
  EXPECT_EQ(VELTStartReadFileTaskEvent("").GetFileName(), nullptr);
  EXPECT_EQ(VELTStartReadFileTaskEvent(static_cast<const char*>(nullptr)).GetFileName(), nullptr);
  EXPECT_EQ(VELTStartReadFileTaskEvent(VELTString()).GetFileName(), nullptr);
  VELTStartReadFileTaskEvent named("c.jt");
  std::unique_ptr<VELCEvent> namedClone(named.Clone());
  EXPECT_STREQ(static_cast<VELTStartReadFileTaskEvent*>(namedClone.get())->GetFileName(), "c.jt");
  // The clone's name is equal in text but stored apart from the original's.
  EXPECT_NE(static_cast<VELTStartReadFileTaskEvent*>(namedClone.get())->GetFileName(),
            named.GetFileName());

  EXPECT_EQ(VELTStartWriteFileTaskEvent(VELTFilePath("d/e.stp")).GetFilePath().GetPath(),
            VELTFilePath("d/e.stp").GetPath());

  // The last argument makes the event silent, so it writes no description.
  VELTEndTaskEvent end(VELTResult::Failure, "E", "T", 50, true);
  EXPECT_EQ(end.getTaskResult(), VELTResult::Failure);
  EXPECT_TRUE(end.IsSilent());
  // The result can be replaced after construction.
  end.setTaskResult(VELTResult(VELTResult::Success));
  EXPECT_EQ(end.getTaskResult(), VELTResult::Success);

  EXPECT_EQ(VELTEndWriteFileTaskEvent("f.stp", VELTResult::Success).GetFileName(),
            VELTString("f.stp"));
}

// The finish time is the local time at construction.
TEST(TaskEvents, EndTranslationFinishTimeIsLocalTimeNow) {
  const std::time_t before = std::time(nullptr);
  VELTEndTranslationTaskEvent event(VELTResult::Success, false, -1);
  const std::time_t after = std::time(nullptr);
  std::tm finish = event.GetFinishTime();
  // -1 lets mktime work out daylight saving itself, so a local time taken in summer converts back
  // without an hour's error.
  finish.tm_isdst = -1;
  const std::time_t finishTime = std::mktime(&finish);
  // One second of slack on each side allows for rounding between the three clock reads.
  EXPECT_GE(finishTime, before - 1);
  EXPECT_LE(finishTime, after + 1);
}

// An event, or a clone of it, described into a stream that dies before the event must
// not touch that stream again (the sanitizer build catches a late flush through a kept
// stream pointer).
TEST(TaskEvents, EndWriteFileKeepsNoStreamBeyondTheDescription) {
  const std::string expected = "Output File \"part.stp\" is Successfully Written\n" + kRule + "\n";
  VELTEndWriteFileTaskEvent event("part.stp", VELTResult::Success);
  // The clone is made before either description, so the two share whatever the original held at
  // that point.
  std::unique_ptr<VELCEvent> clone(event.Clone());
  {
    VELTStringOutputStream local;
    clone->GetFormattedDescription(&local);
    EXPECT_EQ(std::string(static_cast<const char*>(local.contents())), expected);
  }
  // The clone is destroyed after its stream is gone, and then the original is described into a
  // second stream.
  clone.reset();
  {
    VELTStringOutputStream local;
    event.GetFormattedDescription(&local);
    EXPECT_EQ(std::string(static_cast<const char*>(local.contents())), expected);
  }
}

TEST(TaskEvents, EndTaskFireNeedsTaskTiming) {
  {
    // With task timing off, both overloads of Fire, one taking a result and one taking a code,
    // send nothing.
    TaskTimingGuard timing(false);
    velt_test::EventCapture capture;
    VELTEndTaskEvent::Fire(VELTResult(VELTResult::Success), "Healing", "Heal", 50, false);
    VELTEndTaskEvent::Fire(VELTResult::Failure, "Healing", "Heal", 50, false);
    EXPECT_TRUE(capture.events.empty());
  }
  // This guard restores the setting that the inner guard put back when its scope ended.
  TaskTimingGuard timing(true);
  EXPECT_TRUE(VELTEndTaskEvent::IsTaskTimingEnabled());
  velt_test::EventCapture capture;
  // With timing on, the event keeps the level it was given, 70 here.
  VELTEndTaskEvent::Fire(VELTResult::Failure, "Healing", "Heal", 70, false);
  ASSERT_EQ(capture.events.size(), 1u);
  EXPECT_EQ(capture.events[0].name, "Healing");
  EXPECT_EQ(capture.events[0].level, 70);
  EXPECT_EQ(capture.events[0].description, ResultLines("Healing", "Failure"));
}

// Every other static Fire sends one event, whatever the task-timing switch says.
TEST(TaskEvents, StaticFireSendsOneEvent) {
  // Timing is turned off to show that these Fire calls send their event anyway.
  TaskTimingGuard timing(false);
  struct FireCase {
    const char* label;
    std::function<void()> fire;
    const char* name;
    VELTEventLevel level;
    // Translation descriptions hold the finish time, so only parts of them are compared.
    const char* description;  // null: not checked (holds the finish time)
  };
  const FireCase cases[] = {
      {"progress", [] { VELTThirdPartyProgressEvent::Fire(0.5); }, "VELTThirdPartyProgressEvent",
       50, ""},
      {"conversion", [] { VELCConversionTaskEvent::Fire(); }, "VELCConversionTaskEvent", 50, ""},
      {"read file, text", [] { VELTStartReadFileTaskEvent::Fire("a.stp"); },
       "VELTStartReadFileTaskEvent", 50, ""},
      {"read file, string", [] { VELTStartReadFileTaskEvent::Fire(VELTString("a.stp")); },
       "VELTStartReadFileTaskEvent", 50, ""},
      {"repair", [] { VELTStartTranslateRepairEvent::Fire("Face", "Shell", 3); },
       "VELTStartTranslateRepairEvent", 30, "Shell Face[3] {0}\n"},
      {"translation, result", [] { VELTEndTranslationTaskEvent::Fire(VELTResult(VELTResult::Failure), true); },
       "Translation", 50, nullptr},
      {"translation, code", [] { VELTEndTranslationTaskEvent::Fire(VELTResult::Failure, false); },
       "Translation", 50, nullptr},
  };
  // A new capture for each case makes size 1 mean that this call alone sent one event.
  for (const FireCase& c : cases) {
    SCOPED_TRACE(c.label);
    velt_test::EventCapture capture;
    c.fire();
    ASSERT_EQ(capture.events.size(), 1u);
    EXPECT_EQ(capture.events[0].name, c.name);
    EXPECT_EQ(capture.events[0].level, c.level);
    if (c.description != nullptr) {
      EXPECT_EQ(capture.events[0].description, c.description);
    } else {
      // Fired translations do not count failed entities.
      EXPECT_EQ(capture.events[0].description.find("Failed Entities"), std::string::npos);
      // The result line is still present even when the count of failed entities is left out.
      EXPECT_NE(capture.events[0].description.find("Translation Result : Failure\n"),
                std::string::npos);
    }
  }
}

}  // namespace
