#ifndef VELT_READ_MODEL_WRITER_H
#define VELT_READ_MODEL_WRITER_H

// Generated model files, for trying the reader on files of any size.

#include <VELTBase/VELTResult.h>

#include <cstdint>

class VELTFileHeader;

namespace velt_read {

struct ModelSummary;

// Writes a model of about `megabytes` million bytes to `path` (created or replaced), text
// or binary (big-endian unless `littleEndian`), through the library's output buffers.
// `written` is the number of bytes written. The answer is the buffers' result.
VELTResult GenerateModel(const char* path, unsigned megabytes, bool binary, bool littleEndian, uint64_t& written);

// Writes the model archive (see model.h) of a read to `path` (created or replaced): the
// summary's name, units and kept points, and the rows of `header`'s selected model.
// `written` is the number of bytes written. The answer is the buffer's result.
VELTResult WriteModelArchive(const char* path, const ModelSummary& summary, const VELTFileHeader& header,
                             uint64_t& written);

}  // namespace velt_read

#endif
