// Writing generated model files through the text and binary buffers: points for the most
// part, with lines, flags, labels and weights among them, the numbers in the forms real
// model files use (short decimals, six decimals, shortest round trip, exponents, now and
// then a Fortran "D" exponent), a few weights left unset.

#include "model_writer.h"

#include "model.h"

#include <VELTBase/VELTDefaultBinaryBuffer.h>
#include <VELTBase/VELTDefaultTxtBuffer.h>
#include <VELTBase/VELTFile.h>
#include <VELTBase/VELTFileHeader.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTValue.h>

#include <charconv>
#include <cstring>
#include <random>
#include <string>

namespace velt_read {
namespace {

// The records of a generated model, in a fixed cycle of 20.
enum class Kind { Point, Line, Flag, Label, Weight };

Kind KindOf(uint64_t record) {
  switch (record % 20) {
    case 5:
    case 15: return Kind::Line;
    case 9: return Kind::Flag;
    case 12: return Kind::Label;
    case 7:
    case 18: return Kind::Weight;
    default: return Kind::Point;
  }
}

// The values of the records, the same for both forms.
class Values {
public:
  double Coordinate() { return m_coordinate(m_random); }
  double Weight() { return m_weight(m_random); }

private:
  std::mt19937_64 m_random{20261213};
  std::uniform_real_distribution<double> m_coordinate{-1000.0, 1000.0};
  std::uniform_real_distribution<double> m_weight{0.0, 1.0};
};

// Appends `value` in one of the number forms, chosen by `form`.
void AppendNumber(std::string& line, double value, uint64_t form, bool fortran) {
  char text[64];
  std::to_chars_result done{};
  switch (form % 4) {
    case 0: done = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 1); break;
    case 1: done = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 6); break;
    case 2: done = std::to_chars(text, text + sizeof(text), value); break;
    default: done = std::to_chars(text, text + sizeof(text), value, std::chars_format::scientific, 9); break;
  }
  std::string number(text, done.ptr);
  if (fortran) {
    const std::size_t e = number.find('e');
    if (e != std::string::npos) number[e] = 'D';
  }
  line += ' ';
  line += number;
}

VELTResult WriteLine(VELTDefaultTxtBuffer& out, std::string& line) {
  char* text = line.data();
  return out.WriteAsciiString(text);
}

VELTResult GenerateText(const VELTFileHandle& file, uint64_t target, uint64_t& written) {
  VELTDefaultTxtBuffer out(file, true);
  Values values;
  std::string line = "NAME Generated\\X2\\00E9\\X0\\-model\nUNITS mm\n";
  VELTResult result = WriteLine(out, line);
  written = line.size();
  uint64_t pointId = 0;
  for (uint64_t record = 0; written < target && result.IsSuccess(); ++record) {
    line.clear();
    const std::string id = std::to_string(record + 1);
    switch (KindOf(record)) {
      case Kind::Point:
        ++pointId;
        line = "POINT " + std::to_string(pointId);
        for (uint64_t axis = 0; axis < 3; ++axis) {
          AppendNumber(line, values.Coordinate(), pointId + axis, axis == 2 && pointId % 1000 == 3);
        }
        break;
      case Kind::Line:
        line = "LINE " + id + " " + std::to_string(pointId > 1 ? pointId - 1 : 1) + " " +
               std::to_string(pointId > 0 ? pointId : 1);
        break;
      case Kind::Flag:
        line = "FLAG " + id + (record % 40 < 20 ? " T" : " F");
        break;
      case Kind::Label: {
        // "Part" padded to 9 by the escape, then "B" and the id: 10 + digits characters.
        line = "LABEL " + id + " " + std::to_string(10 + id.size()) + " Part\\9B" + id;
        break;
      }
      case Kind::Weight:
        line = "WEIGHT " + id;
        if (record % 500 == 7) {
          line += " ?";
        } else {
          AppendNumber(line, values.Weight(), record, false);
        }
        break;
    }
    line += '\n';
    result = WriteLine(out, line);
    written += line.size();
  }
  if (result.IsSuccess()) {
    line = "END\n";
    result = WriteLine(out, line);
    written += line.size();
  }
  const VELTResult flushed = out.FlushBuffer();
  return result.IsSuccess() ? flushed : result;
}

// Binary writes fold into one result; the count of bytes follows the writes.
class BinaryOut {
public:
  BinaryOut(const VELTFileHandle& file, bool littleEndian) : m_out(file, true) {
    m_out.SetEndianness(littleEndian ? 1 : 0);
  }
  void Tag(int tag) {
    if (m_result.IsSuccess()) m_result = m_out.WriteSingleByteAsInt(tag);
    m_written += 1;
  }
  void Short(unsigned value) {
    short v = static_cast<short>(static_cast<uint16_t>(value));
    if (m_result.IsSuccess()) m_result = m_out.WriteShort(v);
    m_written += 2;
  }
  void Int(uint64_t value) {
    unsigned long v = static_cast<unsigned long>(value & 0xFFFFFFFFu);
    if (m_result.IsSuccess()) m_result = m_out.WriteULngInt(v);
    m_written += 4;
  }
  void Double(double value) {
    if (m_result.IsSuccess()) m_result = m_out.WriteDouble(value);
    m_written += 8;
  }
  void Bytes(const std::string& text) {
    std::string copy = text;
    char* data = copy.data();
    if (m_result.IsSuccess() && !copy.empty()) m_result = m_out.WriteAsciiString(data);
    m_written += copy.size();
  }
  void Text(const std::string& text) {
    Int(text.size());
    Bytes(text);
  }
  VELTResult Finish() {
    const VELTResult flushed = m_out.FlushBuffer();
    return m_result.IsSuccess() ? flushed : m_result;
  }
  uint64_t written() const { return m_written; }

private:
  VELTDefaultBinaryBuffer m_out;
  VELTResult m_result = VELTResult::Success;
  uint64_t m_written = 0;
};

VELTResult GenerateBinary(const VELTFileHandle& file, uint64_t target, bool littleEndian, uint64_t& written) {
  BinaryOut out(file, littleEndian);
  Values values;
  out.Bytes(std::string(kBinaryMagic, kBinaryMagicSize));
  out.Int(1);  // the byte-order mark
  out.Tag(kTagName);
  out.Text("Generated\xC3\xA9-model");
  out.Tag(kTagUnits);
  out.Text("mm");
  uint64_t pointId = 0;
  for (uint64_t record = 0; out.written() < target; ++record) {
    const uint64_t id = record + 1;
    switch (KindOf(record)) {
      case Kind::Point:
        ++pointId;
        out.Tag(kTagPoint);
        out.Int(pointId);
        for (int axis = 0; axis < 3; ++axis) out.Double(values.Coordinate());
        break;
      case Kind::Line:
        out.Tag(kTagLine);
        out.Int(id);
        out.Int(pointId > 1 ? pointId - 1 : 1);
        out.Int(pointId > 0 ? pointId : 1);
        break;
      case Kind::Flag:
        out.Tag(kTagFlag);
        out.Int(id);
        out.Tag(record % 40 < 20 ? 1 : 0);
        break;
      case Kind::Label:
        out.Tag(kTagLabel);
        out.Int(id);
        out.Text("Part     B" + std::to_string(id));
        break;
      case Kind::Weight:
        out.Tag(kTagWeight);
        out.Int(id);
        if (record % 500 == 7) {
          out.Tag(0);
        } else {
          out.Tag(1);
          out.Double(values.Weight());
        }
        break;
    }
  }
  out.Tag(kTagEnd);
  written = out.written();
  return out.Finish();
}

// Counts, strings and class tags in the form VELTArchive reads, little-endian.
class ArchiveOut {
public:
  explicit ArchiveOut(const VELTFileHandle& file) : m_out(file, true) {}

  // 16 bits, or 0xFFFF and 32 bits.
  void Count(uint64_t n) {
    if (n < 0xFFFF) {
      m_out.Short(static_cast<unsigned>(n));
    } else {
      m_out.Short(0xFFFF);
      m_out.Int(n);
    }
  }
  // ASCII text as a narrow string; anything else as UTF-16 code units behind the wide
  // marker, so the text does not depend on the reader's code page.
  void Text(const VELTString& text) {
    const int length = text.length();
    bool ascii = true;
    for (int i = 0; i < length && ascii; ++i) ascii = text.charAt(i) >= 1 && text.charAt(i) < 0x80;
    if (ascii) {
      Length(static_cast<uint64_t>(length));
      std::string bytes;
      for (int i = 0; i < length; ++i) bytes += static_cast<char>(text.charAt(i));
      m_out.Bytes(bytes);
      return;
    }
    m_out.Tag(0xFF);
    m_out.Short(0xFFFE);
    Length(static_cast<uint64_t>(length));
    for (int i = 0; i < length; ++i) m_out.Short(text.charAt(i));
  }
  // The first object of a class: the new-class tag, the schema and the name.
  void NewClass(const std::string& name) {
    m_out.Short(0xFFFF);
    m_out.Short(kArchiveSchema);
    m_out.Short(static_cast<unsigned>(name.size()));
    m_out.Bytes(name);
  }
  // A later object of the class numbered `index`.
  void ClassReference(unsigned index) { m_out.Short(0x8000u | index); }
  void Int(int value) { m_out.Int(static_cast<uint32_t>(value)); }
  void Double(double value) { m_out.Double(value); }
  void NullTag() { m_out.Short(0); }

  VELTResult Finish() { return m_out.Finish(); }
  uint64_t written() const { return m_out.written(); }

private:
  // A string length: one byte below 0xFF, else 0xFF and 16 bits, else 0xFF, 0xFFFF and 32
  // bits (0xFFFE is the wide marker).
  void Length(uint64_t n) {
    if (n < 0xFF) {
      m_out.Tag(static_cast<int>(n));
      return;
    }
    m_out.Tag(0xFF);
    if (n < 0xFFFE) {
      m_out.Short(static_cast<unsigned>(n));
    } else {
      m_out.Short(0xFFFF);
      m_out.Int(n);
    }
  }

  BinaryOut m_out;
};

}  // namespace

VELTResult WriteModelArchive(const char* path, const ModelSummary& summary, const VELTFileHeader& header,
                             uint64_t& written) {
  written = 0;
  VELTFileHandle file(new VELTFile(path));
  ArchiveOut out(file);
  out.NewClass(kArchiveModelClass);
  out.Text(VELTString(summary.name.c_str(), "UTF-8"));
  out.Text(VELTString(summary.units.c_str(), "UTF-8"));
  const int rows = header.GetCount();
  out.Count(static_cast<uint64_t>(rows > 0 ? rows : 0));
  for (int row = 0; row < rows; ++row) {
    VELTString key;
    VELTValue value;
    VELTString text;
    // A row that cannot be read is written empty, so the count stays right.
    if (header.Get(row, key, value).IsSuccess()) (void)value.GetValue(text);
    out.Text(key);
    out.Text(text);
  }
  out.Count(summary.kept.size());
  // Class 1 is the model's; the points' class is numbered 2.
  for (std::size_t i = 0; i < summary.kept.size(); ++i) {
    if (i == 0) {
      out.NewClass(kArchivePointClass);
    } else {
      out.ClassReference(2);
    }
    const KeptPoint& point = summary.kept[i];
    out.Int(point.id);
    for (double coordinate : point.xyz) out.Double(coordinate);
  }
  out.NullTag();
  written = out.written();
  return out.Finish();
}

VELTResult GenerateModel(const char* path, unsigned megabytes, bool binary, bool littleEndian, uint64_t& written) {
  written = 0;
  VELTFileHandle file(new VELTFile(path));
  const uint64_t target = static_cast<uint64_t>(megabytes) * 1000u * 1000u;
  return binary ? GenerateBinary(file, target, littleEndian, written) : GenerateText(file, target, written);
}

}  // namespace velt_read
