// Costs of the 3D maths on the per-frame paths: matrix products for world
// and view-projection matrices, and quaternion rotation of vectors and bone
// interpolation.

#include <benchmark/benchmark.h>

#include "engine/base/Mat4.h"
#include "engine/base/Quat.h"
#include "engine/base/Vec3.h"

namespace {

// Times single maths calls on fixed inputs prepared outside the loop. DoNotOptimize makes the
// compiler treat a value as used and possibly changed, which keeps a call with constant inputs
// from being dropped or computed just once.
void BM_Mat4Mult(benchmark::State& state)
{
    Quat q;
    q.MakeFromEuler(10, 20, 30);
    Mat4 a, b;
    a.MakeWorld(q, Vec3(1, 2, 3), Vec3(1, 1, 1));
    b.MakeProjection(70, 1.5f, 1, 1000, 40, false);
    for (auto _ : state) {
        // Starting from a copy of a gives every iteration the same product to compute; the copy is
        // part of the measured time.
        Mat4 m = a;
        m.Mult(b);
        benchmark::DoNotOptimize(m);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Mat4Mult);

void BM_Mat4MultIdentityShortcut(benchmark::State& state)
{
    Mat4 a, identity;
    a.MakeProjection(70, 1.5f, 1, 1000, 40, false);
    for (auto _ : state) {
        Mat4 m = a;
        m.Mult(identity);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_Mat4MultIdentityShortcut);

void BM_Vec3MultQuat(benchmark::State& state)
{
    Quat q;
    q.MakeFromEuler(10, 20, 30);
    Vec3 v(1, 2, 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(q);
        // v carries over between iterations, so each rotation depends on the result of the one
        // before.
        v.MultQuat(q);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_Vec3MultQuat);

void BM_QuatNlerp(benchmark::State& state)
{
    Quat a, b, out;
    a.MakeFromEuler(10, 20, 30);
    b.MakeFromEuler(-40, 50, 60);
    float t = 0.25f;
    for (auto _ : state) {
        // Hides that t stays 0.25, so the blend cannot be folded in advance.
        benchmark::DoNotOptimize(t);
        Quat::Nlerp(out, a, b, t);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_QuatNlerp);

}  // namespace
