// Reading model files record by record through the text and binary buffers. The record
// logic (ids, bounding box, counts, results) is shared; each format has its own field
// reading.

#include "model.h"

#include <VELTBase/VELTAllocException.h>
#include <VELTBase/VELTArchive.h>
#include <VELTBase/VELTArchiveException.h>
#include <VELTBase/VELTError.h>
#include <VELTBase/VELTFileHeader.h>
#include <VELTBase/VELTFloatUtil.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringISO1030321Converter.h>
#include <VELTBase/VELTWarning.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace velt_read {
namespace {

constexpr int kReportsPerLevel = 20;       // reports of one level before they are only counted
constexpr uint64_t kProgressRecords = 16384;  // records between progress calls

std::string ToUtf8(const VELTString& text) {
  std::vector<char> bytes(static_cast<std::size_t>(text.getConvertToUTF8Size()) + 1);
  if (text.convertToUTF8(bytes.data(), static_cast<int>(bytes.size())).IsFailure()) return "?";
  return bytes.data();
}

// The reports of one read: errors and warnings through the reporters, each level up to
// kReportsPerLevel times, then one note that the rest are only counted.
class Reports {
public:
  enum Level { kError, kWarning };

  void Report(Level level, const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 3, 4)))
#endif
  {
    int& count = m_counts[level];
    if (count > kReportsPerLevel) return;
    if (count++ == kReportsPerLevel) {
      Print(level, level == kError ? "further errors are counted in the summary only"
                                   : "further warnings are counted in the summary only");
      return;
    }
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    Print(level, text);
  }

private:
  static void Print(Level level, const char* text) {
    if (level == kError) {
      VELTError::Printf("%s", text);
    } else {
      VELTWarning::Printf("%s", text);
    }
  }

  int m_counts[2] = {0, 0};
};

unsigned long OffsetOf(VELTBuffer& in) {
  unsigned long offset = 0;
  (void)in.GetOffset(offset);
  return offset;
}

// The ids taken so far. Model files number their entities densely from 1 on, so small ids
// are kept as bits (in the order they come, without the cache misses of hashing); others
// go to a hash set.
class IdSet {
public:
  // True when `id` was not there yet. Throws VELTAllocException when memory runs out.
  bool Add(int id) {
    if (id >= 0 && id < kDenseIds) {
      const std::size_t word = static_cast<std::size_t>(id) / 64;
      const uint64_t bit = uint64_t(1) << (static_cast<unsigned>(id) % 64);
      if (word >= m_dense.size()) {
        try {
          m_dense.resize(word < m_dense.size() * 2 ? m_dense.size() * 2 : word + 1, 0);
        } catch (const std::bad_alloc&) {
          throw VELTAllocException();
        }
      }
      if ((m_dense[word] & bit) != 0) return false;
      m_dense[word] |= bit;
      return true;
    }
    return m_sparse.Insert(id, 0);
  }

private:
  static constexpr int kDenseIds = 1 << 28;  // at most 32 MB of bits
  std::vector<uint64_t> m_dense;
  VELTHashMap<int, int> m_sparse{64};
};

// The records of a model, whichever the format: counts, point ids, the bounding box and
// the folded result.
class ModelBuilder {
public:
  explicit ModelBuilder(ModelSummary& summary) : m_summary(summary) {}

  Reports& reports() { return m_reports; }
  ModelSummary& summary() { return m_summary; }

  // The result of one record: the first decides, later ones are alternatives (one good
  // record among bad ones gives Partial Success).
  void Record(VELTResult result) {
    if (!m_anyRecord) {
      m_records = result;
      m_anyRecord = true;
    } else {
      m_records |= result;
    }
    if (result.IsFailure()) ++m_summary.faults;
  }
  // A fault of the file as a whole.
  void FileFault(VELTResult result) { m_file &= result; }
  // Something that is no record at all: the file is invalid.
  void Unknown() {
    FileFault(VELTResult::InvalidFile);
    ++m_summary.faults;
  }
  // A record cut short by the end of the data: false.
  bool Truncated(const char* record, unsigned long at) {
    m_reports.Report(Reports::kError, "the file ends inside the %s record at byte %lu", record, at);
    Record(VELTResult::InvalidFile);
    return false;
  }

  void AddPoint(int id, const double xyz[3], unsigned long offset) {
    bool added = false;
    try {
      added = m_pointIds.Add(id);
    } catch (const VELTAllocException&) {
      m_reports.Report(Reports::kError, "POINT %d at byte %lu: no memory left for point ids", id, offset);
      Record(VELTResult::UnexpectedError);
      return;
    }
    if (!added) {
      m_reports.Report(Reports::kWarning, "POINT %d at byte %lu is defined twice; the first definition is kept",
                       id, offset);
      Record(VELTResult::ErrorEncountered);
      return;
    }
    ModelSummary& s = m_summary;
    for (int axis = 0; axis < 3; ++axis) {
      if (s.points == 0 || xyz[axis] < s.low[axis]) s.low[axis] = xyz[axis];
      if (s.points == 0 || xyz[axis] > s.high[axis]) s.high[axis] = xyz[axis];
    }
    if (s.keepPoints) {
      try {
        s.kept.push_back(KeptPoint{id, {xyz[0], xyz[1], xyz[2]}});
      } catch (const std::bad_alloc&) {
        m_reports.Report(Reports::kError, "POINT %d at byte %lu: no memory left to keep the point", id, offset);
        Record(VELTResult::UnexpectedError);
        return;
      }
    }
    if (id == 4) {
      s.havePoint4 = true;
      std::memcpy(s.point4, xyz, sizeof(s.point4));
    }
    ++s.points;
    Record(VELTResult::Success);
  }

  // The folded result of the whole read; `ended` tells whether the END record was met.
  VELTResult Finish(bool ended) {
    if (!ended) {
      m_reports.Report(Reports::kWarning, "no END record: the file may have been cut short");
      Record(VELTResult::ErrorEncountered);
    }
    if (m_summary.points == 0) return VELTResult::NoEntityToTranslate;
    VELTResult result = m_file;
    if (m_anyRecord) result &= m_records;
    return result;
  }

  // Calls `progress` every kProgressRecords records.
  void Tick(const ProgressFunction& progress, unsigned long offset) {
    if (++m_sinceProgress < kProgressRecords) return;
    m_sinceProgress = 0;
    if (progress) progress(offset);
  }

private:
  ModelSummary& m_summary;
  Reports m_reports;
  IdSet m_pointIds;
  VELTResult m_file = VELTResult::Success;
  VELTResult m_records = VELTResult::Success;
  bool m_anyRecord = false;
  uint64_t m_sinceProgress = 0;
};

// ------------------------------------------------------------------------------ text

class TextReader {
public:
  // The buffer has a handler.
  TextReader(VELTDefaultTxtBuffer& in, ModelBuilder& model)
      : m_in(in), m_model(model), m_manager(in.GetBufferManager().Get()), m_size(m_manager->GetTotalSize()) {}

  VELTResult Read(const ProgressFunction& progress) {
    bool ended = false;
    std::string keyword;
    for (;;) {
      const unsigned long at = Offset();
      if (!ReadWord(keyword)) break;
      if (keyword == "END") {
        ended = true;
        break;
      }
      if (keyword == "POINT") {
        Point(at);
      } else if (keyword == "LINE") {
        Line(at);
      } else if (keyword == "FLAG") {
        Flag(at);
      } else if (keyword == "LABEL") {
        Label(at);
      } else if (keyword == "WEIGHT") {
        Weight(at);
      } else if (keyword == "NAME") {
        Name(at);
      } else if (keyword == "UNITS") {
        Units(at);
      } else {
        m_model.reports().Report(Reports::kError, "unknown record \"%.64s\" at byte %lu; its line is skipped",
                                 keyword.c_str(), at);
        m_model.Unknown();
        SkipLine();
      }
      m_model.Tick(progress, Offset());
    }
    return m_model.Finish(ended);
  }

private:
  enum class Field { Ok, Unset, Bad, End };

  unsigned long Offset() { return OffsetOf(m_in); }

  // The byte at `at` through the handler (which moves its window when needed); false
  // beyond the data. Keywords and words are read this way: nothing is read past the end,
  // where the handler would report a read out of range.
  bool Byte(unsigned long at, unsigned char& byte) {
    if (at >= m_size) return false;
    return m_manager->PeekByte(at, byte) || m_manager->GetByte(static_cast<long>(at), byte).IsSuccess();
  }
  static bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  // Passes over white space; false at the end of the data.
  bool SkipToField() {
    unsigned long at = Offset();
    unsigned char c = 0;
    while (Byte(at, c) && IsSpace(c)) ++at;
    (void)m_in.SetOffsetExplicit(at);
    return at < m_size;
  }

  // The next run of characters that are not white space (at most 256 kept).
  bool ReadWord(std::string& word) {
    word.clear();
    if (!SkipToField()) return false;
    unsigned long at = Offset();
    unsigned char c = 0;
    for (; Byte(at, c) && !IsSpace(c); ++at) {
      if (word.size() < 256) word += static_cast<char>(c);
    }
    (void)m_in.SetOffsetExplicit(at);
    return true;
  }

  // Passes over the rest of the line (after a fault, to find the next record).
  void SkipLine() {
    unsigned long at = Offset();
    unsigned char c = 0;
    while (Byte(at, c) && c != '\n' && c != '\r') ++at;
    (void)m_in.SetOffsetExplicit(at);
  }

  // After a field read failed: the end of the data, or a malformed value that is
  // reported (with the text found) and costs the record.
  Field Failed(const char* record, int id, unsigned long at, const char* what) {
    if (Offset() >= m_size) (void)m_in.SetOffsetExplicit(m_size);
    if (!SkipToField()) return Field::End;
    std::string found;
    (void)ReadWord(found);
    m_model.reports().Report(Reports::kError, "%s %d at byte %lu: \"%.64s\" is not %s; the record is skipped",
                             record, id, at, found.c_str(), what);
    SkipLine();
    return Field::Bad;
  }

  Field Integer(int& value, const char* record, int id, unsigned long at) {
    if (!SkipToField()) return Field::End;
    if (m_in.IsNull()) {
      ++m_model.summary().unset;
      return Field::Unset;
    }
    if (m_in.ReadInt(value).IsFailure()) return Failed(record, id, at, "an integer");
    ++m_model.summary().integers;
    return Field::Ok;
  }

  // A number; "2.5D3" (a Fortran exponent) is read whole.
  Field Number(double& value, const char* record, int id, unsigned long at) {
    if (!SkipToField()) return Field::End;
    if (m_in.IsNull()) {
      ++m_model.summary().unset;
      return Field::Unset;
    }
    const unsigned long start = Offset();
    if (m_in.ReadDouble(value).IsFailure()) return Failed(record, id, at, "a number");
    // A number stops before a "D"; one ended by a blank has consumed it.
    const unsigned long end = Offset();
    unsigned char next = 0;
    unsigned char last = 0;
    if (Byte(end, next) && (next == 'D' || next == 'd') && Byte(end - 1, last) && !IsSpace(last)) {
      (void)m_in.SetOffsetExplicit(end + 1);
      if (!ReadDExponent(start, value)) return Failed(record, id, at, "a number");
    }
    ++m_model.summary().doubles;
    return Field::Ok;
  }

  // The exponent after "D" is read, then the whole text from `start` converted again.
  bool ReadDExponent(unsigned long start, double& value) {
    int exponent = 0;
    if (m_in.ReadIntOrWhiteSpace(exponent).IsFailure()) return false;
    const unsigned long after = Offset();
    VELTString raw;
    if (m_in.SetOffsetExplicit(start).IsFailure() || m_in.ReadLngString(raw, after - start).IsFailure()) {
      return false;
    }
    std::string text;
    for (char c : ToUtf8(raw)) {
      if (c != '\n' && c != '\r') text += c;  // a number may go on after a line break
    }
    value = VELTFloatUtil::veltstrtod(text.c_str(), nullptr);
    return true;
  }

  // The result of a record whose fields went `field`; true when all were read.
  bool FieldsRead(Field field, const char* record, unsigned long at) {
    if (field == Field::End) {
      m_model.Truncated(record, at);
      return false;
    }
    if (field == Field::Bad) {
      m_model.Record(VELTResult::InvalidArgument);
      return false;
    }
    return true;
  }

  void Point(unsigned long at) {
    int id = -1;
    Field field = Integer(id, "POINT", id, at);
    if (!FieldsRead(field, "POINT", at)) return;
    double xyz[3] = {0, 0, 0};
    bool unset = field == Field::Unset;
    for (double& c : xyz) {
      field = Number(c, "POINT", id, at);
      if (!FieldsRead(field, "POINT", at)) return;
      unset = unset || field == Field::Unset;
    }
    if (unset) {
      m_model.reports().Report(Reports::kWarning, "POINT %d at byte %lu has a field that is not set; it is skipped",
                               id, at);
      m_model.Record(VELTResult::ErrorEncountered);
      return;
    }
    m_model.AddPoint(id, xyz, at);
  }

  void Line(unsigned long at) {
    int values[3] = {-1, -1, -1};
    for (int& v : values) {
      if (!FieldsRead(Integer(v, "LINE", values[0], at), "LINE", at)) return;
    }
    ++m_model.summary().lines;
    m_model.Record(VELTResult::Success);
  }

  void Flag(unsigned long at) {
    int id = -1;
    if (!FieldsRead(Integer(id, "FLAG", id, at), "FLAG", at)) return;
    bool value = false;
    if (!SkipToField()) {
      m_model.Truncated("FLAG", at);
      return;
    }
    if (m_in.ReadBoolean(value).IsFailure()) {
      m_in.BackUpOneChar();
      (void)FieldsRead(Failed("FLAG", id, at, "T or F"), "FLAG", at);
      return;
    }
    ++m_model.summary().booleans;
    ++m_model.summary().flags;
    m_model.Record(VELTResult::Success);
  }

  void Label(unsigned long at) {
    int id = -1;
    int length = -1;
    if (!FieldsRead(Integer(id, "LABEL", id, at), "LABEL", at)) return;
    if (!FieldsRead(Integer(length, "LABEL", id, at), "LABEL", at)) return;
    if (length < 0 || length > kMaxText) {
      m_model.reports().Report(Reports::kError, "LABEL %d at byte %lu: a length of %d is out of range (0 to %d)",
                               id, at, length, kMaxText);
      SkipLine();
      m_model.Record(VELTResult::InvalidArgument);
      return;
    }
    VELTString text;
    if (m_in.ReadString(text, length).IsFailure()) {
      m_model.Truncated("LABEL", at);
      return;
    }
    ++m_model.summary().strings;
    ++m_model.summary().labels;
    m_model.Record(VELTResult::Success);
  }

  void Weight(unsigned long at) {
    int id = -1;
    if (!FieldsRead(Integer(id, "WEIGHT", id, at), "WEIGHT", at)) return;
    double weight = 0;
    const Field field = Number(weight, "WEIGHT", id, at);
    if (!FieldsRead(field, "WEIGHT", at)) return;
    // A weight may be left unset: it is counted, not reported.
    ++m_model.summary().weights;
    m_model.Record(VELTResult::Success);
  }

  void Name(unsigned long at) {
    std::string word;
    if (!ReadWord(word)) {
      m_model.Truncated("NAME", at);
      return;
    }
    VELTStringISO1030321Reader reader;
    VELTString name;
    const VELTResult converted = reader.ConvertFromASCII(word.c_str(), name);
    if (converted.IsFailure()) {
      m_model.reports().Report(Reports::kError, "NAME at byte %lu: \"%.64s\" is not a valid encoded text", at,
                               word.c_str());
      m_model.FileFault(converted);
      return;
    }
    m_model.summary().name = ToUtf8(name);
    ++m_model.summary().strings;
  }

  void Units(unsigned long at) {
    std::string word;
    if (!ReadWord(word)) {
      m_model.Truncated("UNITS", at);
      return;
    }
    m_model.summary().units = word;
    ++m_model.summary().strings;
  }

  VELTDefaultTxtBuffer& m_in;
  ModelBuilder& m_model;
  VELTBufferManager* m_manager;
  unsigned long m_size;
};

// ---------------------------------------------------------------------------- binary

class BinaryReader {
public:
  BinaryReader(VELTDefaultBinaryBuffer& in, ModelBuilder& model) : m_in(in), m_model(model) {
    const VELTBufferManagerHandle& manager = in.GetBufferManager();
    m_size = manager.Get() != nullptr ? manager->GetTotalSize() : 0;
  }

  VELTResult Read(const ProgressFunction& progress) {
    if (!ReadHeader()) return VELTResult::InvalidFile;
    bool ended = false;
    for (;;) {
      const unsigned long at = Offset();
      if (at >= m_size) break;
      int tag = -1;
      if (m_in.ReadSingleByteAsInt(tag).IsFailure()) break;
      if (tag == kTagEnd) {
        ended = true;
        break;
      }
      if (!Record(tag, at)) {
        // Without a known record the rest of the file cannot be framed.
        if (tag != kTagPoint && tag != kTagLine && tag != kTagFlag && tag != kTagLabel && tag != kTagWeight &&
            tag != kTagName && tag != kTagUnits) {
          m_model.reports().Report(Reports::kError, "unknown record tag %d at byte %lu; the rest of the file is skipped",
                                   tag, at);
          m_model.Unknown();
        }
        return m_model.Finish(true);
      }
      m_model.Tick(progress, Offset());
    }
    return m_model.Finish(ended);
  }

private:
  unsigned long Offset() { return OffsetOf(m_in); }

  bool ReadHeader() {
    char magic[kBinaryMagicSize + 1] = {};
    char* out = magic;
    int mark = 0;
    if (m_in.ReadAsciiString(out, kBinaryMagicSize).IsFailure() ||
        std::memcmp(magic, kBinaryMagic, kBinaryMagicSize) != 0) {
      m_model.reports().Report(Reports::kError, "not a binary model file: it does not start with %s", kBinaryMagic);
      return false;
    }
    m_in.SetEndianness(0);
    if (m_in.ReadInt(mark).IsFailure()) {
      m_model.reports().Report(Reports::kError, "the file ends inside its header");
      return false;
    }
    if (mark == 0x01000000) {
      m_in.SetEndianness(1);
    } else if (mark != 1) {
      m_model.reports().Report(Reports::kError, "unknown byte-order mark 0x%08x", static_cast<unsigned>(mark));
      return false;
    }
    return true;
  }

  bool Int(int& value) {
    if (m_in.ReadInt(value).IsFailure()) return false;
    ++m_model.summary().integers;
    return true;
  }
  bool Double(double& value) {
    if (m_in.ReadDouble(value).IsFailure()) return false;
    ++m_model.summary().doubles;
    return true;
  }
  // A length and that many bytes; the length is checked against what the file holds.
  bool Text(const char* record, unsigned long at, bool utf8, std::string& text) {
    int length = -1;
    if (!Int(length)) return m_model.Truncated(record, at);
    if (length < 0 || length > kMaxText) {
      m_model.reports().Report(Reports::kError, "%s at byte %lu: a length of %d is out of range (0 to %d)", record, at,
                               length, kMaxText);
      m_model.Record(VELTResult::InvalidFile);
      return false;
    }
    VELTString value;
    if (length > 0) {
      const VELTResult read = utf8 ? m_in.ReadUTF8String(value, length) : m_in.ReadString(value, length);
      if (read.IsFailure()) return m_model.Truncated(record, at);
    }
    text = ToUtf8(value);
    ++m_model.summary().strings;
    return true;
  }

  // One record after its tag; false when the file cannot be read on.
  bool Record(int tag, unsigned long at) {
    ModelSummary& s = m_model.summary();
    switch (tag) {
      case kTagPoint: {
        int id = 0;
        double xyz[3];
        if (!Int(id) || !Double(xyz[0]) || !Double(xyz[1]) || !Double(xyz[2])) return m_model.Truncated("POINT", at);
        m_model.AddPoint(id, xyz, at);
        return true;
      }
      case kTagLine: {
        int values[3];
        if (!Int(values[0]) || !Int(values[1]) || !Int(values[2])) return m_model.Truncated("LINE", at);
        ++s.lines;
        m_model.Record(VELTResult::Success);
        return true;
      }
      case kTagFlag: {
        int id = 0;
        bool value = false;
        if (!Int(id) || m_in.ReadBoolean(value).IsFailure()) return m_model.Truncated("FLAG", at);
        ++s.booleans;
        ++s.flags;
        m_model.Record(VELTResult::Success);
        return true;
      }
      case kTagLabel: {
        int id = 0;
        std::string text;
        if (!Int(id)) return m_model.Truncated("LABEL", at);
        if (!Text("LABEL", at, false, text)) return false;
        ++s.labels;
        m_model.Record(VELTResult::Success);
        return true;
      }
      case kTagWeight: {
        int id = 0;
        bool set = false;
        double weight = 0;
        if (!Int(id) || m_in.ReadBoolean(set).IsFailure()) return m_model.Truncated("WEIGHT", at);
        if (!set) {
          ++s.unset;
        } else if (!Double(weight)) {
          return m_model.Truncated("WEIGHT", at);
        }
        ++s.weights;
        m_model.Record(VELTResult::Success);
        return true;
      }
      case kTagName:
        return Text("NAME", at, true, s.name);
      case kTagUnits:
        return Text("UNITS", at, false, s.units);
      default:
        return false;
    }
  }

  VELTDefaultBinaryBuffer& m_in;
  ModelBuilder& m_model;
  unsigned long m_size = 0;
};

// --------------------------------------------------------------------------- archive

// Reads a model archive through VELTArchive. The counts of the archive are believed only
// as far as the objects they announce arrive: nothing is allocated ahead by them.
class ArchiveReader {
public:
  ArchiveReader(VELTInputStream& in, ModelBuilder& model, VELTFileHeader& header)
      : m_archive(&in), m_model(model), m_header(header) {}

  VELTResult Read(const ProgressFunction& progress) {
    const char* inside = "the model";
    try {
      if (m_archive.RestoreClassObject(kArchiveModelClass, nullptr).IsFailure()) {
        m_model.reports().Report(Reports::kError, "the archive holds no %s object", kArchiveModelClass);
        return VELTResult::InvalidFile;
      }
      ModelSummary& s = m_model.summary();
      inside = "the name";
      s.name = Text();
      inside = "the units";
      s.units = Text();
      inside = "the header";
      const unsigned long rows = m_archive.RestoreCount();
      for (unsigned long row = 0; row < rows; ++row) {
        VELTString key;
        VELTString value;
        m_archive.RestoreCString(key);
        m_archive.RestoreCString(value);
        s.strings += 2;
        // A row with an empty key is a section title. A row the header refuses costs that
        // row only.
        const VELTResult kept = key.length() == 0 ? m_header.AddSection(value) : m_header.Set(key, value);
        if (kept.IsFailure()) {
          m_model.reports().Report(Reports::kWarning, "header row %lu of the archive is not kept", row);
        }
      }
      inside = "the points";
      const unsigned long points = m_archive.RestoreCount();
      for (unsigned long point = 0; point < points; ++point) {
        const unsigned long at = m_archive.GetBytesRead();
        if (m_archive.RestoreClassObject(kArchivePointClass, nullptr).IsFailure()) {
          m_model.reports().Report(Reports::kError, "byte %lu: point %lu of %lu is not a %s object", at, point + 1,
                                   points, kArchivePointClass);
          m_model.Record(VELTResult::InvalidFile);
          return m_model.Finish(true);
        }
        inside = "a point";
        int id = 0;
        double xyz[3] = {0, 0, 0};
        m_archive >> id >> xyz[0] >> xyz[1] >> xyz[2];
        ++s.integers;
        s.doubles += 3;
        m_model.AddPoint(id, xyz, at);
        m_model.Tick(progress, m_archive.GetBytesRead());
      }
      inside = "the closing tag";
      unsigned short end = 0xFFFF;
      m_archive >> end;
      if (end != 0) {
        m_model.reports().Report(Reports::kWarning, "byte %lu: the archive is not closed by a null tag",
                                 m_archive.GetBytesRead() - 2);
        m_model.Record(VELTResult::ErrorEncountered);
      }
    } catch (VELTArchiveException* fault) {
      const int cause = fault->GetCause();
      delete fault;
      const char* what = cause == VELTArchiveException::EndOfArchive ? "the archive ends"
                         : cause == VELTArchiveException::NotANumber ? "a coordinate is not a number"
                                                                     : "a length is malformed";
      m_model.reports().Report(Reports::kError, "%s inside %s at byte %lu; the rest is lost", what, inside,
                               m_archive.GetBytesRead());
      m_model.Record(VELTResult::InvalidFile);
    }
    return m_model.Finish(true);
  }

private:
  std::string Text() {
    VELTString text;
    m_archive.RestoreCString(text);
    ++m_model.summary().strings;
    return ToUtf8(text);
  }

  VELTArchive m_archive;
  ModelBuilder& m_model;
  VELTFileHeader& m_header;
};

// Starts a read: the summary is cleared, keeping its setting for points.
void Restart(ModelSummary& summary) {
  const bool keep = summary.keepPoints;
  summary = ModelSummary();
  summary.keepPoints = keep;
}

}  // namespace

VELTResult ReadTextModel(VELTDefaultTxtBuffer& in, ModelSummary& summary, const ProgressFunction& progress) {
  Restart(summary);
  if (in.GetBufferManager().Get() == nullptr) return VELTResult::FileNotFound;
  ModelBuilder model(summary);
  return TextReader(in, model).Read(progress);
}

VELTResult ReadBinaryModel(VELTDefaultBinaryBuffer& in, ModelSummary& summary, const ProgressFunction& progress) {
  Restart(summary);
  if (in.GetBufferManager().Get() == nullptr) return VELTResult::FileNotFound;
  ModelBuilder model(summary);
  return BinaryReader(in, model).Read(progress);
}

VELTResult ReadArchiveModel(VELTInputStream& in, ModelSummary& summary, VELTFileHeader& header,
                            const ProgressFunction& progress) {
  Restart(summary);
  ModelBuilder model(summary);
  return ArchiveReader(in, model, header).Read(progress);
}

bool LooksArchive(const unsigned char* data, std::size_t size) {
  return data != nullptr && size >= static_cast<std::size_t>(kArchiveMagicSize) &&
         std::memcmp(data, kArchiveMagic, kArchiveMagicSize) == 0;
}

bool LooksBinary(const unsigned char* data, std::size_t size) {
  return data != nullptr && size >= static_cast<std::size_t>(kBinaryMagicSize) &&
         std::memcmp(data, kBinaryMagic, kBinaryMagicSize) == 0;
}

}  // namespace velt_read
