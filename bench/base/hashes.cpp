// Throughput of the engine's own SHA-256 and SHA-512 (and SHA-1 for
// comparison) over buffers from one cache line to a few megabytes.
#include <benchmark/benchmark.h>

#include "engine/base/SHA1.h"
#include "engine/base/Sha256.h"
#include "engine/base/Sha512.h"

#include <cstdint>
#include <vector>

namespace {

// Times three hash classes on the same repeatable bytes. A small xorshift generator fills the
// buffer before the timing loop, so only hashing is measured. Each iteration runs a whole message
// through a new context, from construction to digest, and the byte count set at the end turns the
// time into bytes per second.
std::vector<uint8_t> MakeInput(size_t size)
{
    std::vector<uint8_t> data(size);
    // The seed must not be zero: xorshift maps zero to zero, which would fill the buffer with
    // zeros.
    uint32_t x = 2463534242u;
    for (uint8_t& b : data) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return data;
}

void BM_Sha256(benchmark::State& state)
{
    std::vector<uint8_t> data = MakeInput(static_cast<size_t>(state.range(0)));
    uint8_t digest[Sha256Context::kDigestBytes];
    for (auto _ : state) {
        // Setup and padding are timed too, which weighs most on short input: 64 bytes plus padding
        // take two 64-byte blocks here, but one 128-byte block in SHA-512.
        Sha256Context context;
        context.Update(data.data(), data.size());
        context.Final(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_Sha512(benchmark::State& state)
{
    std::vector<uint8_t> data = MakeInput(static_cast<size_t>(state.range(0)));
    uint8_t digest[Sha512Context::kDigestBytes];
    for (auto _ : state) {
        Sha512Context context;
        context.Update(data.data(), data.size());
        context.Final(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_Sha1(benchmark::State& state)
{
    std::vector<uint8_t> data = MakeInput(static_cast<size_t>(state.range(0)));
    // Five 32-bit words hold the 160 bits of a SHA-1 digest.
    uint32_t digest[5];
    for (auto _ : state) {
        SHA1 sha;
        sha.AddBytes(data.data(), data.size());
        sha.GetDigest(digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

BENCHMARK(BM_Sha256)->Arg(64)->Arg(1024)->Arg(64 << 10)->Arg(4 << 20);
BENCHMARK(BM_Sha512)->Arg(64)->Arg(1024)->Arg(64 << 10)->Arg(4 << 20);
BENCHMARK(BM_Sha1)->Arg(64)->Arg(1024)->Arg(64 << 10)->Arg(4 << 20);

} // namespace
