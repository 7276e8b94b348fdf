// Writes a folder of generated documents of every kind, for timing the search
// inside documents:
//
//   quarry-make-documents DIR COUNT [EVERY]
//
// COUNT documents in all, the kinds in turn, each of some twenty paragraphs;
// every EVERY-th (default 10) holds "The Quarry lies here", split in two as
// the tests' samples do, the others "The Quartz lies here".
#include "tests/support/DocumentSamples.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: quarry-make-documents DIR COUNT [EVERY]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const long count = std::strtol(argv[2], nullptr, 10);
    const long every = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 10;
    ::mkdir(dir.c_str(), 0755);
    quarry::testing::SampleText hit;
    for (int i = 0; i < 20; ++i)
        hit.paragraphs.push_back("Paragraph " + std::to_string(i) +
                                 " of a sample document: words enough to make a line of text "
                                 "that a reader would scan, with numbers 1234 and names.");
    quarry::testing::SampleText miss = hit;
    miss.second = "tz lies here";
    const auto hits = quarry::testing::documentSamples(hit);
    const auto misses = quarry::testing::documentSamples(miss);
    for (long i = 0; i < count; ++i) {
        const auto& samples = every > 0 && i % every == 0 ? hits : misses;
        const auto& sample = samples[static_cast<std::size_t>(i) % samples.size()];
        std::ofstream(dir + "/" + std::to_string(i) + "-" + sample.name, std::ios::binary)
            << sample.bytes;
    }
    return 0;
}
