#ifndef VELT_READ_MODEL_H
#define VELT_READ_MODEL_H

// The model files velt-read reads and writes, and what it learns from them.
//
// Text files hold records of white-space separated fields ("?" for a field that is not
// set); binary files start with kBinaryMagic and a byte-order mark and hold the same
// records, each behind a one-byte tag. See UsageText for the record layouts.

#include <VELTBase/VELTDefaultBinaryBuffer.h>
#include <VELTBase/VELTDefaultTxtBuffer.h>
#include <VELTBase/VELTResult.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class VELTFileHeader;
class VELTInputStream;

namespace velt_read {

constexpr char kBinaryMagic[] = "VMDBIN01";
constexpr int kBinaryMagicSize = 8;

// Record tags of binary files.
enum BinaryTag : int {
  kTagName = 'N',    // int length, UTF-8 bytes
  kTagUnits = 'U',   // int length, ASCII bytes
  kTagPoint = 'P',   // int id, double x, y, z
  kTagLine = 'L',    // int id, int point, int point
  kTagFlag = 'F',    // int id, byte 0 or 1
  kTagLabel = 'S',   // int id, int length, ASCII bytes
  kTagWeight = 'W',  // int id, byte 1 and a double, or byte 0 (not set)
  kTagEnd = 'E'
};

// Model archives: binary object archives (little-endian) that hold a model object of the
// class kArchiveModelClass (schema kArchiveSchema): the name and the units as strings, a
// count of header rows and the rows (key and value strings), a count of points and the
// points, each an object of the class kArchivePointClass (int id, double x, y, z), and a
// null tag that closes the archive. They start with the model's class tag.
constexpr char kArchiveModelClass[] = "VELTModel";
constexpr char kArchivePointClass[] = "VELTPoint";
constexpr unsigned short kArchiveSchema = 1;
// The bytes that open every model archive: a new-class tag, the schema, the name's length
// and the name.
constexpr unsigned char kArchiveMagic[] = {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00, 'V', 'E',
                                           'L',  'T',  'M',  'o',  'd',  'e',  'l'};
constexpr int kArchiveMagicSize = static_cast<int>(sizeof(kArchiveMagic));

// The longest NAME, UNITS or LABEL text taken from a file.
constexpr int kMaxText = 4096;

// A point as it was taken from a model.
struct KeptPoint {
  int id;
  double xyz[3];
};

// What a read found.
struct ModelSummary {
  std::string name;   // UTF-8
  std::string units;
  // Values of each kind, unset fields among them.
  uint64_t integers = 0;
  uint64_t doubles = 0;
  uint64_t booleans = 0;
  uint64_t strings = 0;
  uint64_t unset = 0;
  // Records taken.
  uint64_t points = 0;
  uint64_t lines = 0;
  uint64_t flags = 0;
  uint64_t labels = 0;
  uint64_t weights = 0;
  // Records reported as malformed, incomplete or refused.
  uint64_t faults = 0;
  // Bounding box of the points taken (valid when points > 0).
  double low[3] = {0, 0, 0};
  double high[3] = {0, 0, 0};
  // Point 4, to show that coordinates are read exactly.
  bool havePoint4 = false;
  double point4[3] = {0, 0, 0};
  // Set before a read to keep every point taken in `kept`, in file order (for writing an
  // archive); the read keeps the setting.
  bool keepPoints = false;
  std::vector<KeptPoint> kept;
};

// Called every few thousand records with the offset reached.
using ProgressFunction = std::function<void(uint64_t offset)>;

// Reads every record to the end of the data or the END record. Faults are reported
// through the reporters (errors and warnings) and cost their record; the answer folds
// the records' results: Success, Partial Success when some records were lost, or a
// failure when nothing could be taken.
VELTResult ReadTextModel(VELTDefaultTxtBuffer& in, ModelSummary& summary, const ProgressFunction& progress = {});
// The same for binary files; the magic and the byte-order mark come first.
VELTResult ReadBinaryModel(VELTDefaultBinaryBuffer& in, ModelSummary& summary,
                           const ProgressFunction& progress = {});

// The same for model archives read from `in`; the rows of the archive's header go to
// `header` (its selected model). Archive faults (a cut archive, a value that is not a
// number, a malformed length) end the read with an error report; the points taken before
// them count.
VELTResult ReadArchiveModel(VELTInputStream& in, ModelSummary& summary, VELTFileHeader& header,
                            const ProgressFunction& progress = {});

// True when the data starts with kBinaryMagic.
bool LooksBinary(const unsigned char* data, std::size_t size);
// True when the data starts with kArchiveMagic.
bool LooksArchive(const unsigned char* data, std::size_t size);

}  // namespace velt_read

#endif
