// Runs a fuzz target without libFuzzer: every file of the seed folders, then a fixed number of
// mutations of them drawn from a fixed seed, so the test suite gives each parser the same bounded
// share of bad input on every machine. With clang the same targets link libFuzzer instead
// (scripts/fuzz), which searches for longer and steers by coverage.
//
//   fuzz_<target> [-runs=N] [-seed=S] <seed folder or file>...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Run(const Bytes& input) {
    // A copy of exactly the input's size, so a read past its end is caught by the sanitizers.
    auto* copy = new uint8_t[input.empty() ? 1 : input.size()];
    std::copy(input.begin(), input.end(), copy);
    LLVMFuzzerTestOneInput(copy, input.size());
    delete[] copy;
}

// Bytes that turn up in the inputs these parsers read.
constexpr std::string_view kInteresting[] = {"{", "}", "[", "]", "\"", ":", ",", "null", "true", "-1", "0",
                                             "2147483647", "-2147483648", "9223372036854775808", "1e309",
                                             "\\u0000", "\xff", "\"children\": [", "\"components\": ["};

Bytes Mutate(const std::vector<Bytes>& seeds, std::mt19937_64& rng) {
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    Bytes out = seeds[pick(seeds.size())];
    const int steps = 1 + static_cast<int>(pick(4));
    for (int s = 0; s < steps; ++s) {
        switch (pick(6)) {
            case 0:  // flip a byte
                if (!out.empty()) out[pick(out.size())] ^= static_cast<uint8_t>(1u << pick(8));
                break;
            case 1:  // drop a run
                if (!out.empty()) {
                    size_t at = pick(out.size());
                    out.erase(out.begin() + at, out.begin() + std::min(out.size(), at + 1 + pick(16)));
                }
                break;
            case 2: {  // insert a token
                std::string_view token = kInteresting[pick(std::size(kInteresting))];
                out.insert(out.begin() + pick(out.size() + 1), token.begin(), token.end());
                break;
            }
            case 3:  // cut the end off
                out.resize(pick(out.size() + 1));
                break;
            case 4: {  // repeat a run
                if (out.empty()) break;
                size_t at = pick(out.size()), len = 1 + pick(std::min<size_t>(out.size() - at, 64));
                Bytes run(out.begin() + at, out.begin() + at + len);
                for (size_t times = 1 + pick(8); times > 0; --times) out.insert(out.begin() + at, run.begin(), run.end());
                break;
            }
            default: {  // splice in part of another seed
                const Bytes& other = seeds[pick(seeds.size())];
                if (other.empty()) break;
                size_t at = pick(other.size());
                out.insert(out.begin() + pick(out.size() + 1), other.begin() + at,
                           other.begin() + std::min(other.size(), at + 1 + pick(64)));
                break;
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    long runs = 2000;
    unsigned long long seed = 1;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.rfind("-runs=", 0) == 0) {
            runs = std::strtol(argv[i] + 6, nullptr, 10);
        } else if (arg.rfind("-seed=", 0) == 0) {
            seed = std::strtoull(argv[i] + 6, nullptr, 10);
        } else if (arg.rfind("-", 0) == 0) {
            continue;  // a libFuzzer option this runner does not use
        } else if (std::filesystem::is_directory(arg)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());  // the same order everywhere
            for (const auto& file : files) seeds.push_back(ReadFile(file));
        } else if (std::filesystem::is_regular_file(arg)) {
            seeds.push_back(ReadFile(arg));
        } else {
            std::fprintf(stderr, "fuzz: no seed folder or file \"%s\"\n", argv[i]);
            return 2;
        }
    }
    if (seeds.empty()) seeds.emplace_back();
    for (const Bytes& input : seeds) Run(input);
    std::mt19937_64 rng(seed);
    for (long i = 0; i < runs; ++i) Run(Mutate(seeds, rng));
    std::printf("fuzz: %zu seeds and %ld mutations ran\n", seeds.size(), runs);
    return 0;
}
