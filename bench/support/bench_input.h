// What the benchmarks measure on: a memo and a memo tree shaped like real ones, generated
// here, or the user's own given by a flag or an environment variable so that a reference
// program can be run on the same input.
#pragma once

#include <cstdint>
#include <string>

#include "platform/backend/session.h"

namespace bench_support {

constexpr size_t kMemoUnits = 32175;

// --memo=FILE or BRENQUIL_BENCH_MEMO=FILE (UTF-8, or UTF-16LE after its byte-order mark);
// --tree=FOLDER or BRENQUIL_BENCH_TREE=FOLDER, a folder of memos and folders.
void takeInputFlags(int& argc, char** argv);
std::string memoFile();  // empty when none was given
std::string treeFolder();

// Benchmarks whose set depends on the input register through add, which runs once the flags
// are read. Gives a value for a namespace-scope initialiser.
int registerWithInput(void (*add)());
void registerInputBenchmarks();  // for main

// The given memo, or else generatedMemo().
std::u16string benchMemo();

// Random Hangul syllables (about 4,900 distinct ones) and Latin words in paragraphs, about
// 30 headings, nested bullet and numbered lists and every inline style, lines ended by CR LF,
// exactly `units` UTF-16 units long.
std::u16string generatedMemo(size_t units = kMemoUnits, std::uint32_t seed = 1);

// Counts the distinct code points of a text.
size_t distinctCodePoints(std::u16string_view text);

struct TreeShape {
    int topFolders = 10;
    int subfolders = 100;  // in each top folder
    int memosPerSubfolder = 10;
};
// The default shape with as many subfolders as give that many memos.
TreeShape shapeOf(int memos);

// A tree of memos of 1 to 3 KB each under folder (which is made), as the program saves them.
void writeMemoTree(const std::string& folder, const TreeShape& shape);

// A memo text written to a file, for a process that reads it.
void writeMemoFile(const std::string& path, std::u16string_view text);
std::u16string readMemoFile(const std::string& path);

// The screen the figures are taken at: 480x640 at 192 dpi.
platform::SessionOptions benchSession();

}  // namespace bench_support
