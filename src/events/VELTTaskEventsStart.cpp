// The events that open conversion tasks.

#include <VELTBase/VELCConversionTaskEvent.h>
#include <VELTBase/VELTStartPostprocessDocumentEvent.h>
#include <VELTBase/VELTStartPreprocessDocumentEvent.h>
#include <VELTBase/VELTStartReadEntitiesTaskEvent.h>
#include <VELTBase/VELTStartReadFileTaskEvent.h>
#include <VELTBase/VELTStartTranslateRepairEvent.h>
#include <VELTBase/VELTStartWriteFileTaskEvent.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTString.h>

#include <VELC/VELCEventBus.h>

#include "events/VELTMessageText.h"
#include "runtime/VELTThreadIndex.h"

#include <cstdio>

namespace {

// The name of the document a preprocessing event is about.
const char* DocumentKind(bool source) { return source ? "Source" : "Target"; }

// The file name in the default narrow code page with '_' for what it cannot hold; null
// for an empty name or when no conversion is to be had.
std::unique_ptr<char[]> NarrowFileName(const VELTString& fileName) {
  // A size of 1 or less leaves room for at most the terminator, so an empty name gives null
  // without allocating.
  const int size = fileName.getConvertToMBCSSize(nullptr);
  if (size <= 1) return nullptr;
  std::unique_ptr<char[]> text(new char[static_cast<std::size_t>(size)]);
  // A failed conversion or an empty first character also gives null, so a null m_fileName means
  // there is no usable name.
  if (fileName.convertToMBCS(text.get(), size, nullptr, true, '_') != VELTResult::Success ||
      text[0] == '\0') {
    return nullptr;
  }
  return text;
}

}  // namespace

// --- VELCConversionTaskEvent ---

VELCConversionTaskEvent::VELCConversionTaskEvent()
    : VELCStartTaskEvent("VELCConversionTaskEvent", "Conversion", VELTEventLevelInfo) {}

VELCConversionTaskEvent::~VELCConversionTaskEvent() = default;

VELCEvent* VELCConversionTaskEvent::Clone() const { return new VELCConversionTaskEvent(*this); }

void VELCConversionTaskEvent::Fire() {
  // The event exists only while VELCEventBus::Fire runs. The task-timing flag that gates
  // VELTEndTaskEvent::Fire is not checked here.
  VELCConversionTaskEvent event;
  VELCEventBus::Fire(event);
}

// --- VELTStartReadFileTaskEvent ---

VELTStartReadFileTaskEvent::VELTStartReadFileTaskEvent(const VELTString& fileName)
    : VELCStartTaskEvent("VELTStartReadFileTaskEvent", "Read File", VELTEventLevelInfo),
      m_fileName(NarrowFileName(fileName)) {}

// The caller's text goes through CopyMessage into the m_fileName buffer that the event holds.
VELTStartReadFileTaskEvent::VELTStartReadFileTaskEvent(const char* fileName)
    : VELCStartTaskEvent("VELTStartReadFileTaskEvent", "Read File", VELTEventLevelInfo),
      m_fileName(velt::events::CopyMessage(fileName)) {}

// m_fileName owns its buffer, so a copy takes its own text through CopyMessage instead of sharing
// it; Clone depends on this constructor.
VELTStartReadFileTaskEvent::VELTStartReadFileTaskEvent(const VELTStartReadFileTaskEvent& other)
    : VELCStartTaskEvent(other), m_fileName(velt::events::CopyMessage(other.m_fileName.get())) {}

VELTStartReadFileTaskEvent& VELTStartReadFileTaskEvent::operator=(
    const VELTStartReadFileTaskEvent& other) {
  // Self-assignment is skipped; otherwise the base part is assigned and the name buffer is
  // replaced by a fresh copy.
  if (this != &other) {
    VELCStartTaskEvent::operator=(other);
    m_fileName = velt::events::CopyMessage(other.m_fileName.get());
  }
  return *this;
}

VELTStartReadFileTaskEvent::~VELTStartReadFileTaskEvent() = default;

VELCEvent* VELTStartReadFileTaskEvent::Clone() const {
  return new VELTStartReadFileTaskEvent(*this);
}

// This overload converts the name through NarrowFileName, while the char overload below copies its
// text as given.
void VELTStartReadFileTaskEvent::Fire(const VELTString& fileName) {
  VELTStartReadFileTaskEvent event(fileName);
  VELCEventBus::Fire(event);
}

void VELTStartReadFileTaskEvent::Fire(const char* fileName) {
  VELTStartReadFileTaskEvent event(fileName);
  VELCEventBus::Fire(event);
}

// --- VELTStartReadEntitiesTaskEvent ---

VELTStartReadEntitiesTaskEvent::VELTStartReadEntitiesTaskEvent()
    : VELCStartTaskEvent("VELTStarReadEntitiesTaskEvent", "Read Entities", VELTEventLevelInfo) {}

VELTStartReadEntitiesTaskEvent::~VELTStartReadEntitiesTaskEvent() = default;

VELCEvent* VELTStartReadEntitiesTaskEvent::Clone() const {
  return new VELTStartReadEntitiesTaskEvent(*this);
}

// --- VELTStartWriteFileTaskEvent ---

VELTStartWriteFileTaskEvent::VELTStartWriteFileTaskEvent(const VELTFilePath& filePath)
    : VELCStartTaskEvent("Writing File", "File Write", VELTEventLevelInfo), m_filePath(filePath) {}

VELTStartWriteFileTaskEvent::~VELTStartWriteFileTaskEvent() = default;

VELCEvent* VELTStartWriteFileTaskEvent::Clone() const {
  return new VELTStartWriteFileTaskEvent(*this);
}

// --- VELTStartPreprocessDocumentEvent ---

VELTStartPreprocessDocumentEvent::VELTStartPreprocessDocumentEvent(bool source)
    : VELCStartTaskEvent(nullptr, nullptr, VELTEventLevelInfo) {
  // Each buffer holds at most "Start Target Document Preprocessing", which is 35 characters,
  // within 128 bytes.
  char name[128];
  std::snprintf(name, sizeof name, "Start %s Document Preprocessing", DocumentKind(source));
  SetEventName(name);
  SetTaskName(name);
  // The event and task names carry a "Start" prefix but the identifier does not, so it matches
  // what VELTEndPreprocessDocumentEvent sets, for example "Source Document Preprocessing" for
  // both.
  char identifier[128];
  std::snprintf(identifier, sizeof identifier, "%s Document Preprocessing", DocumentKind(source));
  SetTaskIdentifier(identifier);
}

VELTStartPreprocessDocumentEvent::~VELTStartPreprocessDocumentEvent() = default;

VELCEvent* VELTStartPreprocessDocumentEvent::Clone() const {
  return new VELTStartPreprocessDocumentEvent(*this);
}

// --- VELTStartPostprocessDocumentEvent ---

VELTStartPostprocessDocumentEvent::VELTStartPostprocessDocumentEvent()
    : VELCStartTaskEvent("Start Target Document Postprocessing", "Target Document Postprocessing",
                         VELTEventLevelInfo) {}

VELTStartPostprocessDocumentEvent::~VELTStartPostprocessDocumentEvent() = default;

VELCEvent* VELTStartPostprocessDocumentEvent::Clone() const {
  return new VELTStartPostprocessDocumentEvent(*this);
}

// --- VELTStartTranslateRepairEvent ---

VELTStartTranslateRepairEvent::VELTStartTranslateRepairEvent(const char* label,
                                                             const char* representation,
                                                             int entityNumber, VELTEventLevel level)
    : VELCStartTaskEvent("VELTStartTranslateRepairEvent", "Repair", level),
      m_label(label),
      m_representation(representation),
      m_entityNumber(entityNumber),
      m_threadId(velt::runtime::CurrentThreadIndex()) {}

VELTStartTranslateRepairEvent::~VELTStartTranslateRepairEvent() = default;

void VELTStartTranslateRepairEvent::GetFormattedDescription(VELTOutputStream* stream) {
  // Without both strings nothing is written. Otherwise one line is written, such as "Face edge[12]
  // {3}" for representation "Face", label "edge", entity 12 and thread index 3.
  if (m_label == nullptr || m_representation == nullptr) return;
  VELTStreamFormatter out(stream);
  // The thread index was taken when the event was built, so it names the firing thread, not the
  // one writing the description.
  out << m_representation << " " << m_label << "[" << m_entityNumber << "] {" << m_threadId << "}"
      << out.newline;
}

VELCEvent* VELTStartTranslateRepairEvent::Clone() const {
  return new VELTStartTranslateRepairEvent(*this);
}

void VELTStartTranslateRepairEvent::Fire(const char* label, const char* representation,
                                         int entityNumber) {
  // Fire always uses the verbose level; any other level needs the constructor directly.
  VELTStartTranslateRepairEvent event(label, representation, entityNumber, VELTEventLevelVerbose);
  VELCEventBus::Fire(event);
}
