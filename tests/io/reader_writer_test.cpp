// Section/entity framework on both sides (every case runs for the readers and the writers):
// the order and exhaustion of the section and entity lists, the result of each reading
// operation, the entity lists, moving the buffer, and the entity dump.

#include <VELTBase/VELTDefaultTxtBuffer.h>
#include <VELTBase/VELTEntityReader.h>
#include <VELTBase/VELTEntityWriter.h>
#include <VELTBase/VELTFormatReader.h>
#include <VELTBase/VELTFormatWriter.h>
#include <VELTBase/VELTReader.h>
#include <VELTBase/VELTSectionReader.h>
#include <VELTBase/VELTSectionWriter.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTWriter.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/captured_descriptor.h"

namespace {

using Log = std::vector<std::string>;
// Per section, the results its entities answer.
using Layout = std::vector<std::vector<long>>;

// In the cases below, this result stops a file-info list at once, while header and data lists
// carry on past it.
constexpr long kUnsupported = VELTResult::FileVersionNotSupported;

// The handle takes the new buffer, which starts at offset 0 over the given bytes.
VELTBufferHandle MemoryBuffer(const std::string& text) {
  return VELTBufferHandle(
      new VELTDefaultTxtBuffer(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size())));
}

// An entity of the tests: notes its name in the log and answers its result.
struct Script {
  std::string name;
  long result = VELTResult::Success;
  Log* log = nullptr;
  // The name is logged before the result is answered, so the log shows the visiting order whether
  // the entity succeeds or fails.
  VELTResult Run() const {
    log->push_back(name);
    return result;
  }
};

// Its Read answers whatever its Script gives, so each test sets every entity's result through the
// layout.
class ReaderEntity final : public VELTEntityReader {
public:
  ReaderEntity(const VELTBufferHandle& buffer, Script script) : VELTEntityReader(buffer), m_script(std::move(script)) {}
  VELTResult Read() override { return m_script.Run(); }

private:
  Script m_script;
};

class WriterEntity final : public VELTEntityWriter {
public:
  WriterEntity(const VELTBufferHandle& buffer, Script script) : VELTEntityWriter(buffer), m_script(std::move(script)) {}
  VELTResult Write() override { return m_script.Run(); }

private:
  Script m_script;
};

// Sections note their own steps ("pre", "process", "post"); PreProcess and PostProcess
// answer Failure, which must not count.
template <class Base, class Format>
class LoggingSection : public Base {
public:
  LoggingSection(const VELTBufferHandle& buffer, std::string name, Log* log)
      : Base(buffer), m_name(std::move(name)), m_log(log) {}
  // Keeps the format it was given so a test can check that data sections are handed their own
  // format; the Failure it answers lets the cases show that this step does not decide a list's
  // result.
  VELTResult PreProcess(Format* format) override {
    Note("pre ");
    seenFormat = format;
    return VELTResult::Failure;
  }
  VELTResult PostProcess() override {
    Note("post ");
    return VELTResult::Failure;
  }
  Format* seenFormat = nullptr;

protected:
  void Note(const std::string& step) { m_log->push_back(step + m_name); }

private:
  std::string m_name;
  Log* m_log;
};

class ReaderSection final : public LoggingSection<VELTSectionReader, VELTFormatReader> {
public:
  using LoggingSection::LoggingSection;
  void Add(VELTEntityReader* entity) { AddEntityReader(entity); }
  // Logs "process <name>" and then runs the base Read, which walks the section's entities; its
  // answer is the one the tests compare.
  VELTResult Read() override {
    Note("process ");
    return VELTSectionReader::Read();
  }
};

class WriterSection final : public LoggingSection<VELTSectionWriter, VELTFormatWriter> {
public:
  using LoggingSection::LoggingSection;
  void Add(VELTEntityWriter* entity) { AddEntityWriter(entity); }
  VELTResult Write() override {
    Note("process ");
    return VELTSectionWriter::Write();
  }
};

// Selects which of a format's three section lists an operation or an Add uses.
enum List { Header, FileInfo, Data };

// PreprocessData is noted and answers Failure (not used); Resolve and the release answer
// what the test sets.
template <class Base, class Section>
class LoggingFormat : public Base {
public:
  // The format gets an empty file handle; only the buffer is used by these tests.
  LoggingFormat(const VELTBufferHandle& buffer, Log* log) : Base(VELTFileHandle(), buffer), m_log(log) {}
  void Add(List list, Section* section) {
    if (list == Header) this->AddHeaderSection(section);
    if (list == FileInfo) this->AddFileInfoSection(section);
    if (list == Data) this->AddDataSection(section);
  }
  // In the cases this appears only when the data list is run, including when the list holds no
  // section.
  VELTResult PreprocessData() override {
    m_log->push_back("preprocess");
    return VELTResult::Failure;
  }
  // Resolve and the release answer whatever the test stored in these fields, so the tests can
  // check that the top level passes them through unchanged.
  VELTResult Resolve() override { return resolve; }
  long release = VELTResult::Success;
  long resolve = VELTResult::Success;

private:
  Log* m_log;
};

class ReaderFormat final : public LoggingFormat<VELTFormatReader, VELTSectionReader> {
public:
  using LoggingFormat::LoggingFormat;
  VELTResult ReleaseEntityReaders() override { return release; }
};

class WriterFormat final : public LoggingFormat<VELTFormatWriter, VELTSectionWriter> {
public:
  using LoggingFormat::LoggingFormat;
  VELTResult ReleaseEntityWriters() override { return release; }
};

// Gives the typed tests one set of names for the reader side; WriterSide gives the same names for
// the writer side.
struct ReaderSide {
  using Entity = ReaderEntity;
  using EntityBase = VELTEntityReader;
  using Section = ReaderSection;
  using Format = ReaderFormat;
  using FormatBase = VELTFormatReader;
  using Top = VELTReader;
  static constexpr long NoFormat = VELTReader::NoFormatReader;

  // Maps a List onto the matching top-level read operation.
  static VELTResult Run(Top& top, List list) {
    if (list == Header) return top.ReadHeaderSection();
    if (list == FileInfo) return top.ReadFileInfoSection();
    return top.ReadDataSection();
  }
  static VELTResult Release(Top& top) { return top.ReleaseEntityReaders(); }
  static VELTResult BaseRelease(FormatBase& format) { return format.ReleaseEntityReaders(); }
  static VELTResult Process(Section& section) { return section.Read(); }
  // Answers the number of entities in the section's list, however far its cursor has moved.
  static int Count(const Section& section) { return section.GetEntityReaderCount(); }
};

struct WriterSide {
  using Entity = WriterEntity;
  using EntityBase = VELTEntityWriter;
  using Section = WriterSection;
  using Format = WriterFormat;
  using FormatBase = VELTFormatWriter;
  using Top = VELTWriter;
  static constexpr long NoFormat = VELTWriter::NoFormatWriter;

  // Maps a List onto the matching top-level write operation.
  static VELTResult Run(Top& top, List list) {
    if (list == Header) return top.WriteHeaderSection();
    if (list == FileInfo) return top.WriteFileInfoSection();
    return top.WriteDataSection();
  }
  static VELTResult Release(Top& top) { return top.ReleaseEntityWriters(); }
  static VELTResult BaseRelease(FormatBase& format) { return format.ReleaseEntityWriters(); }
  static VELTResult Process(Section& section) { return section.Write(); }
  static int Count(const Section& section) { return section.GetEntityWriterCount(); }
};

// A format over a small text buffer whose lists follow the layouts; entities are named
// after their list, section and position ("h0.1", "f1.0", "d0.0"), sections "h0" ...
template <class Side>
struct Model {
  // Members are initialised in declaration order, so log and buffer exist before the format is
  // built from them, and top is given the finished format. The default source "12 34 56\n" is what
  // the buffer-position test reads from.
  explicit Model(const Layout& header = {}, const Layout& fileInfo = {}, const Layout& data = {},
                 const VELTBufferHandle& source = MemoryBuffer("12 34 56\n"))
      : buffer(source), format(new typename Side::Format(buffer, &log)), top(format) {
    Fill(Header, "h", header);
    Fill(FileInfo, "f", fileInfo);
    Fill(Data, "d", data);
  }

  // Sections are numbered within one list and entities within one section. For example, a header
  // layout {{0, 0}, {}} gives section h0 holding h0.0 and h0.1, and an empty h1. All lists append
  // to the same two vectors, header first, then file info, then data, which is why m.sections[2]
  // is f0 in the first test.
  void Fill(List list, const std::string& prefix, const Layout& layout) {
    for (std::size_t s = 0; s < layout.size(); ++s) {
      const std::string name = prefix + std::to_string(s);
      sections.push_back(std::make_unique<typename Side::Section>(buffer, name, &log));
      for (std::size_t e = 0; e < layout[s].size(); ++e) {
        Script script{name + "." + std::to_string(e), layout[s][e], &log};
        entities.push_back(std::make_unique<typename Side::Entity>(buffer, script));
        sections.back()->Add(entities.back().get());
      }
      format->Add(list, sections.back().get());
    }
  }

  // The names of the entities of a list, in list order.
  template <class Array>
  std::vector<const typename Side::EntityBase*> Entities(const Array& list) const {
    // Copies any list that has size() and operator[] into a vector, so lists can be compared with
    // EXPECT_EQ.
    std::vector<const typename Side::EntityBase*> out;
    for (int i = 0; i < list.size(); ++i) out.push_back(list[i]);
    return out;
  }
  const typename Side::EntityBase* Entity(std::size_t i) const { return entities[i].get(); }

  // top is declared last, so it is destroyed first, while the sections and entities its format
  // lists still exist.
  Log log;
  VELTBufferHandle buffer;
  std::vector<std::unique_ptr<typename Side::Entity>> entities;
  std::vector<std::unique_ptr<typename Side::Section>> sections;
  typename Side::Format* format;  // held by top
  typename Side::Top top;
};

template <class Side>
class ReaderWriterFramework : public ::testing::Test {};

using Sides = ::testing::Types<ReaderSide, WriterSide>;
TYPED_TEST_SUITE(ReaderWriterFramework, Sides);

// ---------------------------------------------------------------- iteration

TYPED_TEST(ReaderWriterFramework, SectionListsAreHandedOutOnceInOrderEachWithItsOwnCursor) {
  // Header has h0 and h1, and file info has f0, stored at index 2. Taking f0 between the two
  // header calls does not move the header cursor.
  Model<TypeParam> m({{}, {}}, {{}}, {});
  auto* format = m.format;
  EXPECT_EQ(format->GetNextHeaderSection(), m.sections[0].get());
  EXPECT_EQ(format->GetNextFileInfoSection(), m.sections[2].get());
  EXPECT_EQ(format->GetNextHeaderSection(), m.sections[1].get());
  EXPECT_EQ(format->GetNextHeaderSection(), nullptr);
  EXPECT_EQ(format->GetNextHeaderSection(), nullptr);
  EXPECT_EQ(format->GetNextFileInfoSection(), nullptr);
  EXPECT_EQ(format->GetNextDataSection(), nullptr);

  // A null section is not listed, so it cannot end a list early.
  Model<TypeParam> gap(Layout{{}});
  // The null section is skipped. h0, added twice, comes out twice, so duplicates are kept.
  gap.format->Add(Header, nullptr);
  gap.format->Add(Header, gap.sections[0].get());
  EXPECT_EQ(gap.format->GetNextHeaderSection(), gap.sections[0].get());
  EXPECT_EQ(gap.format->GetNextHeaderSection(), gap.sections[0].get());
  EXPECT_EQ(gap.format->GetNextHeaderSection(), nullptr);

  // Without a buffer nothing is handed out.
  Model<TypeParam> unbuffered({{}}, {{}}, {{}}, VELTBufferHandle());
  EXPECT_EQ(unbuffered.format->GetNextHeaderSection(), nullptr);
  EXPECT_EQ(unbuffered.format->GetNextFileInfoSection(), nullptr);
  EXPECT_EQ(unbuffered.format->GetNextDataSection(), nullptr);
}

TYPED_TEST(ReaderWriterFramework, EntitiesAreHandedOutOnceInOrderWithOrWithoutBuffer) {
  // Unlike the section lists, the entity cursor hands out entities whether or not there is a
  // buffer.
  for (const VELTBufferHandle& buffer : {MemoryBuffer("1"), VELTBufferHandle()}) {
    Model<TypeParam> m({{0, 0}, {}}, {}, {}, buffer);
    auto& section = *m.sections[0];
    EXPECT_EQ(section.GetNextKey(), m.Entity(0));
    EXPECT_EQ(section.GetNextKey(), m.Entity(1));
    EXPECT_EQ(section.GetNextKey(), nullptr);
    EXPECT_EQ(section.GetNextKey(), nullptr);
    EXPECT_EQ(m.sections[1]->GetNextKey(), nullptr);
    // The list itself is whole whatever the cursor.
    EXPECT_EQ(TypeParam::Count(section), 2);
    EXPECT_EQ(m.Entities(section.GetEntityList()), (std::vector<const typename TypeParam::EntityBase*>{m.Entity(0), m.Entity(1)}));
  }
}

TYPED_TEST(ReaderWriterFramework, SectionProcessKeepsTheLastEntityResult) {
  const long F = VELTResult::Failure;
  const long S = VELTResult::Success;
  // The sections give S, then F, then NoEntity: in each, the last entity's result wins, and an
  // empty section has none.
  Model<TypeParam> m({{F, S}, {S, F}, {}});
  EXPECT_EQ(TypeParam::Process(*m.sections[0]), S);  // the failure before is overwritten
  EXPECT_EQ(TypeParam::Process(*m.sections[1]), F);
  EXPECT_EQ(TypeParam::Process(*m.sections[2]), VELTSectionReader::NoEntity);
  // A second pass finds every entity handed out already.
  EXPECT_EQ(TypeParam::Process(*m.sections[0]), VELTSectionReader::NoEntity);
  // Pre and post steps are absent because Process calls only the section's own read or write.
  EXPECT_EQ(m.log, (Log{"process h0", "h0.0", "h0.1", "process h1", "h1.0", "h1.1", "process h2", "process h0"}));
}

// ---------------------------------------------------------------- reading / writing

struct RunCase {
  const char* name;
  List list;
  // Only the list named by the case gets this layout; the other two lists stay empty.
  Layout layout;
  long expected;
  Log log;
};

// The writers answer the same codes as the readers.
TYPED_TEST(ReaderWriterFramework, ResultsAndStepsOfEachList) {
  const long F = VELTResult::Failure;
  const long S = VELTResult::Success;
  const long E = VELTReader::NoEntity;
  // In each case, the result is the last entity's result in the last section, unless a file-info
  // entity answers the unsupported-version code, which ends the run there. In the data cases the
  // Failure from each pre and post step is ignored: {{F, S}, {S, F}} ends with d1.1, giving F.
  const std::vector<RunCase> cases = {
      {"no header section", Header, {}, VELTReader::NoHeaderSection, {}},
      {"no file-information section", FileInfo, {}, VELTReader::NoFileInfoSection, {}},
      {"no data section", Data, {}, VELTReader::NoDataSection, {"preprocess"}},
      {"header: earlier results overwritten", Header, {{F, S}}, S, {"h0.0", "h0.1"}},
      {"header: the last entity fails", Header, {{S, F}}, F, {"h0.0", "h0.1"}},
      {"header: the last section has no entity", Header, {{F}, {}}, E, {"h0.0"}},
      {"header: an empty section before", Header, {{}, {F}}, F, {"h1.0"}},
      {"header: unsupported version does not stop", Header, {{kUnsupported, F}, {S}}, S, {"h0.0", "h0.1", "h1.0"}},
      {"file info: unsupported version stops at once", FileInfo, {{S, kUnsupported, F}, {S}}, kUnsupported,
       {"f0.0", "f0.1"}},
      {"file info: unsupported in a later section", FileInfo, {{F}, {kUnsupported}}, kUnsupported, {"f0.0", "f1.0"}},
      {"file info: the last section has no entity", FileInfo, {{F}, {}}, E, {"f0.0"}},
      {"data: steps of each section, only the read counts",
       Data,
       {{F, S}, {S, F}},
       F,
       {"preprocess", "pre d0", "process d0", "d0.0", "d0.1", "post d0", "pre d1", "process d1", "d1.0", "d1.1",
        "post d1"}},
      {"data: unsupported version does not stop", Data, {{kUnsupported}, {S}}, S,
       {"preprocess", "pre d0", "process d0", "d0.0", "post d0", "pre d1", "process d1", "d1.0", "post d1"}},
      {"data: the last section has no entity", Data, {{S}, {}}, E,
       {"preprocess", "pre d0", "process d0", "d0.0", "post d0", "pre d1", "process d1", "post d1"}},
  };
  // A fresh model for each case, so no cursor or log carries over between cases.
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    Layout header, fileInfo, data;
    (c.list == Header ? header : c.list == FileInfo ? fileInfo : data) = c.layout;
    Model<TypeParam> m(header, fileInfo, data);
    EXPECT_EQ(static_cast<long>(TypeParam::Run(m.top, c.list)), c.expected);
    EXPECT_EQ(m.log, c.log);
  }
}

// The data run passes the format that top holds to each section's pre-processing step.
TYPED_TEST(ReaderWriterFramework, DataSectionsSeeTheirFormat) {
  Model<TypeParam> m({}, {}, {{VELTResult::Success}});
  EXPECT_EQ(TypeParam::Run(m.top, Data), VELTResult::Success);
  EXPECT_EQ(m.sections[0]->seenFormat, m.format);
}

// After a list has been run, its section cursor is exhausted, so a second run answers the
// missing-section code rather than NoEntity.
TYPED_TEST(ReaderWriterFramework, EachListIsReadOnce) {
  Model<TypeParam> m({{VELTResult::Success}}, {{VELTResult::Success}}, {{VELTResult::Success}});
  for (List list : {Header, FileInfo, Data}) EXPECT_EQ(TypeParam::Run(m.top, list), VELTResult::Success);
  EXPECT_EQ(TypeParam::Run(m.top, Header), VELTReader::NoHeaderSection);
  EXPECT_EQ(TypeParam::Run(m.top, FileInfo), VELTReader::NoFileInfoSection);
  EXPECT_EQ(TypeParam::Run(m.top, Data), VELTReader::NoDataSection);
}

TYPED_TEST(ReaderWriterFramework, StopOnUnsupportedVersionLeavesTheRestForLater) {
  Model<TypeParam> m({}, {{kUnsupported, VELTResult::Failure}, {VELTResult::Success}});
  EXPECT_EQ(TypeParam::Run(m.top, FileInfo), kUnsupported);
  // Neither the rest of the first section nor the second section was taken.
  EXPECT_EQ(m.sections[0]->GetNextKey(), m.Entity(1));
  EXPECT_EQ(m.format->GetNextFileInfoSection(), m.sections[1].get());
}

// A default Top has no format: every operation answers the side's no-format code, and every entity
// list is empty.
TYPED_TEST(ReaderWriterFramework, WithoutFormatEveryOperationAnswersNoFormat) {
  typename TypeParam::Top top;
  for (List list : {Header, FileInfo, Data}) EXPECT_EQ(TypeParam::Run(top, list), TypeParam::NoFormat);
  EXPECT_EQ(top.Resolve(), TypeParam::NoFormat);
  EXPECT_EQ(TypeParam::Release(top), TypeParam::NoFormat);
  EXPECT_EQ(top.GetHeaderEntityList().size(), 0);
  EXPECT_EQ(top.GetFileInfoEntityList().size(), 0);
  EXPECT_EQ(top.GetDataEntityList().size(), 0);
}

// Each code, partial success included, comes back unchanged through Top.
TYPED_TEST(ReaderWriterFramework, ResolveAndReleaseAnswerTheFormat) {
  for (long code : {long(VELTResult::Success), long(VELTResult::PartialSuccess), long(VELTResult::Failure)}) {
    Model<TypeParam> m;
    m.format->release = code;
    m.format->resolve = code;
    EXPECT_EQ(static_cast<long>(TypeParam::Release(m.top)), code);
    EXPECT_EQ(static_cast<long>(m.top.Resolve()), code);
  }
}

// The base format answers NotImplemented for preprocessing and for the release, and Top passes
// that code on for both Resolve and the release.
TYPED_TEST(ReaderWriterFramework, FormatBaseDefaults) {
  auto* format = new typename TypeParam::FormatBase(VELTFileHandle(), MemoryBuffer("1"));
  typename TypeParam::Top top(format);
  EXPECT_EQ(format->PreprocessData(), VELTResult::NotImplemented);
  EXPECT_EQ(TypeParam::BaseRelease(*format), VELTResult::NotImplemented);
  EXPECT_EQ(top.Resolve(), VELTResult::NotImplemented);
  EXPECT_EQ(TypeParam::Release(top), VELTResult::NotImplemented);
}

// ---------------------------------------------------------------- entity lists

TYPED_TEST(ReaderWriterFramework, EntityListsSpanTheSectionsOfOneList) {
  using Entities = std::vector<const typename TypeParam::EntityBase*>;
  // Entities 0 and 1 are in h0, h1 is empty, entity 2 is in h2, and entity 3 is in d0. The empty
  // section adds nothing to the header list. The 0 entries are just results, so the values do not
  // matter here.
  Model<TypeParam> m({{0, 0}, {}, {0}}, {}, {{0}});
  const Entities header{m.Entity(0), m.Entity(1), m.Entity(2)};
  const Entities data{m.Entity(3)};
  EXPECT_EQ(m.Entities(m.top.GetHeaderEntityList()), header);
  EXPECT_EQ(m.Entities(m.top.GetFileInfoEntityList()), Entities{});
  EXPECT_EQ(m.Entities(m.top.GetDataEntityList()), data);
  // Reading moves the cursors, not the lists.
  for (List list : {Header, FileInfo, Data}) (void)TypeParam::Run(m.top, list);
  EXPECT_EQ(m.Entities(m.format->GetHeaderEntityList()), header);
  EXPECT_EQ(m.Entities(m.format->GetDataEntityList()), data);
}

// ---------------------------------------------------------------- buffer position

TYPED_TEST(ReaderWriterFramework, ResetBufferToPositionMovesTheSharedBuffer) {
  // In "12 34 56\n", byte 3 is the '3' of "34", so the next integer read from the shared buffer is
  // 34.
  Model<TypeParam> m;
  EXPECT_EQ(m.format->ResetBufferToPosition(3), VELTResult::Success);
  int value = 0;
  EXPECT_EQ(m.buffer->ReadInt(value), VELTResult::Success);
  EXPECT_EQ(value, 34);
  // A position beyond the data is refused and the offset stays.
  unsigned long before = 0;
  unsigned long after = 0;
  EXPECT_EQ(m.buffer->GetOffset(before), VELTResult::Success);
  // The buffer holds only 9 bytes, so 100 is past the end.
  EXPECT_EQ(m.format->ResetBufferToPosition(100), VELTResult::Failure);
  EXPECT_EQ(m.buffer->GetOffset(after), VELTResult::Success);
  EXPECT_EQ(after, before);

  Model<TypeParam> unbuffered({}, {}, {}, VELTBufferHandle());
  // Without a buffer there is nothing to move, so the call answers Failure.
  EXPECT_EQ(unbuffered.format->ResetBufferToPosition(0), VELTResult::Failure);
}

// ---------------------------------------------------------------- entity dump

// A text buffer that counts its string reads, whose string reads can be made to fail
// half-way and whose moves can be refused.
class FaultyBuffer final : public VELTDefaultTxtBuffer {
public:
  explicit FaultyBuffer(const std::string& text)
      : VELTDefaultTxtBuffer(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size())) {}
  // A failing read still reads half the requested length, so the offset really moves; the tests
  // then check that DumpData puts it back.
  VELTResult ReadLngString(VELTString& text, unsigned long length) override {
    ++reads;
    if (readFails) {
      (void)VELTDefaultTxtBuffer::ReadLngString(text, length / 2);
      return VELTResult::ErrorEncountered;
    }
    return VELTDefaultTxtBuffer::ReadLngString(text, length);
  }
  // When moves are refused, every SetOffset answers Failure and leaves the offset where it is.
  VELTResult SetOffset(unsigned long offset) override {
    return refuseMoves ? VELTResult(VELTResult::Failure) : VELTDefaultTxtBuffer::SetOffset(offset);
  }
  int reads = 0;
  bool readFails = false;
  bool refuseMoves = false;
};

struct Dumped {
  long result;
  std::string out;
  std::string console;
  unsigned long offset;
};

template <class Side>
Dumped Dump(typename Side::EntityBase& entity, unsigned long start) {
  // Standard output is captured only while DumpData runs; afterwards the file is read back whole
  // and, when there is a buffer, its offset is recorded.
  FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  Dumped d{};
  {
    velt_test::CapturedDescriptor console(1);
    d.result = entity.DumpData(start, file);
    d.console = console.Text();
  }
  std::rewind(file);
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) d.out += static_cast<char>(c);
  std::fclose(file);
  // Without a valid buffer the offset stays at the zero Dumped{} gave it.
  if (entity.GetBuffer().IsValid()) {
    EXPECT_EQ(entity.GetBuffer()->GetOffset(d.offset), VELTResult::Success);
  }
  return d;
}

struct DumpCase {
  const char* name;
  unsigned long offset;  // the buffer's offset before the dump
  unsigned long start;
  long result;
  std::string text;  // in the file and on standard output
};

TYPED_TEST(ReaderWriterFramework, DumpDataWritesTheBytesFromStartToTheOffset) {
  // The buffer holds a0 b1 \n2 c3 d4 \n5 e6 f7 !8 and sits at offset 8, so '!' lies past the
  // offset. From 0 the expected text keeps both line feeds. From 3 it is "cdef", without the line
  // feed at index 5. Any start past the offset fails with no output.
  const std::vector<DumpCase> cases = {
      {"from 0, line feeds kept", 8, 0, VELTResult::Success, "ab\ncd\nef"},
      {"from 3, line feeds left out", 8, 3, VELTResult::Success, "cdef"},
      {"from the offset itself", 8, 8, VELTResult::Success, ""},
      {"a start beyond the offset, inside the data", 3, 5, VELTResult::Failure, ""},
      {"a start beyond the data", 8, 9, VELTResult::Failure, ""},
      {"a start far beyond the offset", 8, ULONG_MAX, VELTResult::Failure, ""},
  };
  for (const DumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* faultless = new FaultyBuffer("ab\ncd\nef!");
    const VELTBufferHandle buffer(faultless);
    ASSERT_EQ(buffer->SetOffset(c.offset), VELTResult::Success);
    typename TypeParam::Entity entity(buffer, Script{});
    const Dumped d = Dump<TypeParam>(entity, c.start);
    EXPECT_EQ(d.result, c.result);
    EXPECT_EQ(d.out, c.text);
    EXPECT_EQ(d.console, c.text);
    EXPECT_EQ(d.offset, c.offset);  // set back, or never moved
    // A start beyond the offset is refused before any string read; otherwise exactly one read is
    // made.
    EXPECT_EQ(faultless->reads, c.start > c.offset ? 0 : 1);
  }
}

// The buffer has been read to its end at 3. A dump from 0 gives "abc", and one from 3 gives
// nothing; both leave the offset at 3.
TYPED_TEST(ReaderWriterFramework, DumpDataAtTheEndOfTheData) {
  const VELTBufferHandle buffer = MemoryBuffer("abc");
  VELTString all;
  ASSERT_EQ(buffer->ReadLngString(all, 3), VELTResult::Success);
  typename TypeParam::Entity entity(buffer, Script{});
  for (unsigned long start : {0ul, 3ul}) {
    const Dumped d = Dump<TypeParam>(entity, start);
    EXPECT_EQ(d.result, VELTResult::Success);
    EXPECT_EQ(d.out, start == 0 ? "abc" : "");
    EXPECT_EQ(d.offset, 3u);
  }
}

TYPED_TEST(ReaderWriterFramework, DumpDataFailures) {
  auto* faulty = new FaultyBuffer("ab\ncd\nef!");
  const VELTBufferHandle buffer(faulty);
  ASSERT_EQ(buffer->SetOffset(8), VELTResult::Success);
  typename TypeParam::Entity entity(buffer, Script{});

  // A failed read answers its own result, writes nothing and puts the offset back.
  faulty->readFails = true;
  Dumped d = Dump<TypeParam>(entity, 0);
  EXPECT_EQ(d.result, VELTResult::ErrorEncountered);
  EXPECT_EQ(d.out, "");
  EXPECT_EQ(d.console, "");
  EXPECT_EQ(d.offset, 8u);

  // A refused move dumps nothing rather than the wrong bytes.
  faulty->readFails = false;
  faulty->refuseMoves = true;
  d = Dump<TypeParam>(entity, 2);
  EXPECT_EQ(d.result, VELTResult::Failure);
  EXPECT_EQ(d.out, "");
  EXPECT_EQ(d.offset, 8u);

  // No stream, no buffer.
  EXPECT_EQ(entity.DumpData(0, nullptr), VELTResult::Failure);
  typename TypeParam::Entity unbuffered(VELTBufferHandle(), Script{});
  d = Dump<TypeParam>(unbuffered, 0);
  EXPECT_EQ(d.result, VELTResult::Failure);
  EXPECT_EQ(d.out, "");
}

// The base entity answers NotImplemented for Proprocess and GetEntityId, and id keeps its 7. The
// base sections answer Success for both steps, unlike LoggingSection, which overrides them to
// answer Failure.
TEST(ReaderWriterBases, EntityAndSectionDefaults) {
  ReaderEntity reader(MemoryBuffer("1"), Script{});
  WriterEntity writer(MemoryBuffer("1"), Script{});
  int id = 7;
  EXPECT_EQ(reader.Proprocess(nullptr), VELTResult::NotImplemented);
  EXPECT_EQ(writer.Proprocess(nullptr), VELTResult::NotImplemented);
  EXPECT_EQ(reader.GetEntityId(id), VELTResult::NotImplemented);
  EXPECT_EQ(writer.GetEntityId(id), VELTResult::NotImplemented);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(reader.GetEntityType().length(), 0);
  EXPECT_FALSE(writer.IsEntityRoot());

  VELTSectionReader section(MemoryBuffer("1"));
  VELTSectionWriter written(MemoryBuffer("1"));
  EXPECT_EQ(section.PreProcess(nullptr), VELTResult::Success);
  EXPECT_EQ(section.PostProcess(), VELTResult::Success);
  EXPECT_EQ(written.PreProcess(nullptr), VELTResult::Success);
  EXPECT_EQ(written.PostProcess(), VELTResult::Success);
}

}  // namespace
