// Engine string hot paths: walking a multi-byte text by character index,
// growth by appending, and substring search and replace on 10 MB texts.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Utf8String.h"

namespace {

std::string Repeat(const char* fragment, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += fragment;
    return out;
}

// Sequential CharAt over two-byte characters: each lookup walks one step
// from the cached neighbour, so the whole scan is linear in the length
// (offsets stay within the cache's 16 bits up to 32,767 characters).
void BM_CharAtSequentialTwoByte(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Utf8String s(Repeat("\xC3\xA9", count).c_str());
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int i = 0; i < count; ++i)
            sum += s.CharAt(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_CharAtSequentialTwoByte)->RangeMultiplier(2)->Range(1 << 10, 30000)->Complexity();

// The same over three-byte characters. The cache holds byte offsets up to
// 65,535, i.e. up to character 21,845 here; past it each lookup walks from
// the last position that fitted or from the end.
void BM_CharAtSequentialThreeByte(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Utf8String s(Repeat("\xE2\x82\xAC", count).c_str());
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int i = 0; i < count; ++i)
            sum += s.CharAt(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_CharAtSequentialThreeByte)->RangeMultiplier(2)->Range(1 << 10, 30000)->Complexity();

void BM_AppendGrowth(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Utf8String s;
        for (int i = 0; i < count; ++i)
            s.Append("word \xC3\xA9 ");
        benchmark::DoNotOptimize(s.ByteLength());
    }
    state.SetComplexityN(count);
    state.SetBytesProcessed(state.iterations() * count * 8);
}
BENCHMARK(BM_AppendGrowth)->RangeMultiplier(8)->Range(1 << 10, 1 << 20)->Complexity();

constexpr int kTenMegabytes = 10 * 1024 * 1024;

std::string TenMegabytes(const char* fragment, const char* tail)
{
    std::string text;
    text.reserve(kTenMegabytes + 64);
    while (text.size() < static_cast<size_t>(kTenMegabytes))
        text += fragment;
    return text + tail;
}

void BM_FindStrAscii10MB(benchmark::State& state)
{
    Utf8String s(TenMegabytes("the quick brown fox jumps over the lazy dog ", "needle").c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(s.FindStr("needle"));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.ByteLength()));
}
BENCHMARK(BM_FindStrAscii10MB)->Unit(benchmark::kMillisecond);

void BM_FindStrUtf810MB(benchmark::State& state)
{
    Utf8String s(TenMegabytes("d\xC3\xA9j\xC3\xA0 vu \xE2\x82\xAC ", "\xC3\xA9t\xC3\xA9").c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(s.FindStr("\xC3\xA9t\xC3\xA9"));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.ByteLength()));
}
BENCHMARK(BM_FindStrUtf810MB)->Unit(benchmark::kMillisecond);

void BM_CountStrIgnoringCase10MB(benchmark::State& state)
{
    Utf8String s(TenMegabytes("Stra\xC3\x9F" "e STRASSE ", "").c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(s.CountStr("strasse", true));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.ByteLength()));
}
BENCHMARK(BM_CountStrIgnoringCase10MB)->Unit(benchmark::kMillisecond);

// Replacing with a longer text builds a new buffer; with a shorter one the
// text is compacted in place.
void BM_ReplaceStr10MB(benchmark::State& state)
{
    const bool longer = state.range(0) != 0;
    const Utf8String original(TenMegabytes("the quick brown fox jumps over the lazy dog ", "").c_str());
    for (auto _ : state) {
        state.PauseTiming();
        Utf8String s(original);
        state.ResumeTiming();
        s.ReplaceStr("fox", longer ? "wolverine" : "ox");
        benchmark::DoNotOptimize(s.ByteLength());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(original.ByteLength()));
}
BENCHMARK(BM_ReplaceStr10MB)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
