// The libFuzzer entry of one target, chosen when built (-DMUDTRUCK_FUZZ_TARGET=Name).
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::MUDTRUCK_FUZZ_TARGET(data, size);
}
