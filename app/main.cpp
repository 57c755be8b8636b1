#include <cstdio>

#include "engine/runtime/World.h"

int main() {
    engine::World world;
    for (int i = 0; i < 10; ++i) world.Tick(1.0 / 60.0);
    std::printf("frames %llu\n", static_cast<unsigned long long>(world.time().frameCount));
    return 0;
}
