#ifndef VELTBASE_BLASTDECOMPRESSFILE_H
#define VELTBASE_BLASTDECOMPRESSFILE_H

// Decoder of the "implode" compressed format: a literal-coding byte, a dictionary-size
// byte, then Huffman-coded literals, lengths and distances until the end code.
// Thread safety: every call keeps its own buffers, so calls may run on several threads
// at once (each on its own input and output).

#include <VELTBase/VELTBaseExport.h>

#include <cstddef>
#include <cstdio>
#include <vector>

// Results of the decoders. The memory entry adds VELTImplodeOutputLimit.
enum VELTImplodeResult : int {
  VELTImplodeSuccess = 0,               // the end code was reached
  VELTImplodeWriteFailed = 1,           // the output could not be written
  VELTImplodeTruncated = 2,             // the input ended before the end code
  VELTImplodeBadLiteralFlag = -1,       // first byte neither 0 nor 1
  VELTImplodeBadDictionarySize = -2,    // second byte not 4, 5 or 6
  VELTImplodeDistanceTooFar = -3,       // a distance reaches before the first byte out
  VELTImplodeOutputLimit = 3            // the output would grow past the caller's limit
};

// No limit on the output of the memory entry.
constexpr unsigned long long VELTImplodeNoOutputLimit = ~0ULL;

// Receives `size` decoded bytes (the pointer is valid during the call only). Answers 0 to
// go on; anything else stops the decoding with VELTImplodeWriteFailed.
typedef int (*VELTImplodeWriteFunction)(void* context, const unsigned char* data,
                                        std::size_t size);

// Reads `in` (in blocks of up to 16384 bytes) and writes the decoded bytes to `out`; a
// short write gives 1. Whatever was decoded before a stop is written too. Bytes after
// the end code are left unread or ignored.
VELTBASE_EXPORT int blastdecompressFile(FILE* in, FILE* out);

// The same decoder on `size` bytes at `in`; the decoded bytes go to `write` in blocks.
// When the output would pass `outputLimit` bytes, decoding stops with
// VELTImplodeOutputLimit after delivering at most `outputLimit` bytes.
VELTBASE_EXPORT int blastdecompressMemory(const unsigned char* in, std::size_t size,
                                          VELTImplodeWriteFunction write, void* context,
                                          unsigned long long outputLimit =
                                              VELTImplodeNoOutputLimit);
// Appends the decoded bytes to `out` (also those decoded before a failure).
VELTBASE_EXPORT int blastdecompressMemory(const unsigned char* in, std::size_t size,
                                          std::vector<unsigned char>& out,
                                          unsigned long long outputLimit =
                                              VELTImplodeNoOutputLimit);

#endif
