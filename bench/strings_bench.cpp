// VELTString to and from UTF-8 beside the raw ICU calls doing the same work on the same
// data (BM_Velt... next to BM_Icu...), on ASCII-heavy and on mixed text of a short name
// and of a long text; and the ISO 10303-21 reader and writer on ASCII text and on text
// with many directives, beside plain construction from the same bytes.

#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringISO1030321Converter.h>

#include <benchmark/benchmark.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <string>
#include <vector>

namespace {

// Text of about `bytes` UTF-8 bytes: mostly ASCII (a name or a sentence with an
// occasional accented letter), or mixed (Latin, Greek, CJK and an emoji in turn).
std::string MakeText(bool mixed, std::size_t bytes) {
  static const char* const kAsciiPieces[] = {"Bracket_", "12", " flange ", "M10", "-", "r\xC3\xA9v", "A "};
  static const char* const kMixedPieces[] = {"Pi\xC3\xA8\x63\x65 ", "\xCE\xB1\xCE\xB2 ", "\xE9\x83\xA8\xE5\x93\x81",
                                             "\xF0\x9F\x94\xA9", " M10 "};
  std::string text;
  for (std::size_t i = 0; text.size() < bytes; ++i) {
    text += mixed ? kMixedPieces[i % 5] : kAsciiPieces[i % 7];
  }
  return text;
}

const char* Label(bool mixed) { return mixed ? "mixed" : "ascii"; }

void BM_VeltFromUTF8(benchmark::State& state) {
  const bool mixed = state.range(0) != 0;
  const std::string text = MakeText(mixed, static_cast<std::size_t>(state.range(1)));
  for (auto _ : state) {
    VELTString s(text.c_str(), "UTF-8");
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetLabel(Label(mixed));
}

void BM_IcuFromUTF8(benchmark::State& state) {
  const bool mixed = state.range(0) != 0;
  const std::string text = MakeText(mixed, static_cast<std::size_t>(state.range(1)));
  for (auto _ : state) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.c_str()));
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetLabel(Label(mixed));
}

// Size query then conversion into a caller's buffer, as callers of either do it.
void BM_VeltToUTF8(benchmark::State& state) {
  const bool mixed = state.range(0) != 0;
  const std::string text = MakeText(mixed, static_cast<std::size_t>(state.range(1)));
  const VELTString s(text.c_str(), "UTF-8");
  std::vector<char> buf(text.size() + 1);
  for (auto _ : state) {
    const int size = s.getConvertToUTF8Size();
    benchmark::DoNotOptimize(s.convertToUTF8(buf.data(), size));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetLabel(Label(mixed));
}

void BM_IcuToUTF8(benchmark::State& state) {
  const bool mixed = state.range(0) != 0;
  const std::string text = MakeText(mixed, static_cast<std::size_t>(state.range(1)));
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.c_str()));
  std::vector<char> buf(text.size() + 1);
  for (auto _ : state) {
    int32_t needed = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(nullptr, 0, &needed, s.getBuffer(), s.length(), &status);
    status = U_ZERO_ERROR;
    u_strToUTF8(buf.data(), needed + 1, &needed, s.getBuffer(), s.length(), &status);
    benchmark::DoNotOptimize(status);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetLabel(Label(mixed));
}

#define VELT_UTF8_ARGS ->Args({0, 64})->Args({1, 64})->Args({0, 4096})->Args({1, 4096})
BENCHMARK(BM_VeltFromUTF8) VELT_UTF8_ARGS;
BENCHMARK(BM_IcuFromUTF8) VELT_UTF8_ARGS;
BENCHMARK(BM_VeltToUTF8) VELT_UTF8_ARGS;
BENCHMARK(BM_IcuToUTF8) VELT_UTF8_ARGS;

// ISO 10303-21 text of about 64 KB: ASCII only, or a directive every few characters.
std::string MakeIsoText(bool directives) {
  std::string text;
  while (text.size() < 64 * 1024) {
    text += directives ? "Caf\\S\\i \\X2\\00E900E8\\X0\\ \\X4\\0001F600\\X0\\ x" : "'BRACKET_12 flange M10',";
  }
  return text;
}

void BM_VeltIsoRead(benchmark::State& state) {
  const bool directives = state.range(0) != 0;
  const std::string text = MakeIsoText(directives);
  for (auto _ : state) {
    VELTStringISO1030321Reader reader;
    VELTString out;
    benchmark::DoNotOptimize(reader.ConvertFromASCII(text.c_str(), out));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.SetLabel(directives ? "directives" : "ascii");
}
BENCHMARK(BM_VeltIsoRead)->Arg(0)->Arg(1);

// The floor for the reader: the same bytes made into a string with no directive work.
void BM_VeltPlainConstruct(benchmark::State& state) {
  const std::string text = MakeIsoText(state.range(0) != 0);
  for (auto _ : state) {
    VELTString out(text.c_str());
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_VeltPlainConstruct)->Arg(0)->Arg(1);

void BM_VeltIsoWrite(benchmark::State& state) {
  const bool mixed = state.range(0) != 0;
  const std::string utf8 = MakeText(mixed, 64 * 1024);
  const VELTString in(utf8.c_str(), "UTF-8");
  for (auto _ : state) {
    VELTStringISO1030321Writer writer;
    const char* out = nullptr;
    benchmark::DoNotOptimize(writer.ConvertToASCII(in, out));
    benchmark::DoNotOptimize(out);
  }
  // Counted in input UTF-16 code units, two bytes each.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * in.length() * 2);
  state.SetLabel(Label(mixed));
}
BENCHMARK(BM_VeltIsoWrite)->Arg(0)->Arg(1);

}  // namespace
