/*
 * Settles which input the benchmarks run on and generates memos and trees. A flag wins over its
 * environment variable; with neither, benchMemo generates the memo, while an empty tree folder
 * leaves the choice to the caller. takeInputFlags has to run before registerInputBenchmarks, since
 * a registered function may ask for the tree folder to choose its sizes. Generated text comes from
 * seeded generators, so that runs can be compared.
 */
#include "bench/support/bench_input.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/base/text.h"

namespace bench_support {

namespace {

// A static inside a function, because other sources register from their static initializers, which
// may run before the globals here are built.
std::vector<void (*)()>& inputRegistrations() {
    static std::vector<void (*)()> adds;
    return adds;
}

std::string memoFlag;
std::string treeFlag;

std::string givenOr(const std::string& flag, const char* variable) {
    if (!flag.empty()) return flag;
    const char* value = std::getenv(variable);
    return value ? value : "";
}

bool takeFlag(std::string_view arg, std::string_view name, std::string& into) {
    if (arg.substr(0, name.size()) != name) return false;
    into = std::string(arg.substr(name.size()));
    return true;
}

constexpr char16_t kFirstSyllable = 0xAC00;
constexpr int kSyllables = 11172;
constexpr size_t kSyllablePool = 4900;

const char16_t* const kLatinWords[] = {
    u"meeting", u"notes",   u"release", u"plan",      u"quarter", u"review", u"draft",
    u"budget",  u"travel",  u"Seoul",   u"Busan",     u"train",   u"ticket", u"market",
    u"garden",  u"weather", u"morning", u"evening",   u"letter",  u"phone",  u"number",
    u"address", u"project", u"status",  u"weekly",    u"report",  u"quick",  u"brown",
    u"fox",     u"jumps",   u"over",    u"lazy",      u"dog",     u"zebra",  u"violin",
    u"yoga",    u"kimchi",  u"exam",    u"Wednesday", u"July",    u"Xenon",  u"Quiet",
    u"and",     u"the",     u"with",    u"for",       u"of",      u"to",     u"is"};

// Words, markup and lines drawn from one seeded generator, so that a seed always gives the
// same memo.
class MemoWriter {
  public:
    // Shuffles all 11,172 syllables and keeps the first 4,900, so the pool has no duplicates. The
    // text draws on the same random_, so adding, dropping or reordering a draw changes what comes
    // after it.
    explicit MemoWriter(std::uint32_t seed) : random_(seed) {
        for (int i = 0; i < kSyllables; ++i) pool_.push_back(char16_t(kFirstSyllable + i));
        std::shuffle(pool_.begin(), pool_.end(), random_);
        pool_.resize(kSyllablePool);
    }

    // Each section opens with a heading, levels 1 to 3 in turn, and takes blocks until it has a
    // thirtieth of the text: 1,072 units of 32,175. The last block may run past the end, so the
    // text is cut to exactly units.
    std::u16string write(size_t units) {
        const size_t section = units / 30;
        int heading = 0;
        while (text_.size() < units) {
            size_t sectionEnd = text_.size() + section;
            writeHeading(heading++ % 3 + 1);
            while (text_.size() < sectionEnd) writeBlock();
        }
        text_.resize(units);
        // A cut CR LF would leave a lone CR.
        if (text_.back() == u'\r') text_.back() = u'.';
        return text_;
    }

  private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Syllables go round the pool, so that every one of them appears.
    void hangulWord() {
        int length = 1 + below(4);
        for (int i = 0; i < length; ++i) {
            text_ += pool_[next_++ % pool_.size()];
        }
    }

    void latinWord() { text_ += kLatinWords[below(std::size(kLatinWords))]; }

    void word() {
        if (below(5) < 3) {
            hangulWord();
        } else {
            latinWord();
        }
    }

    void styledWord() {
        static const char16_t* const markers[] = {u"**", u"//", u"__", u"--"};
        // Of twelve equal chances, 0 to 3 pick a marker pair, 4 nests spans and 5 to 11 leave the
        // word plain.
        int kind = below(12);
        if (kind >= 5) return word();
        if (kind == 4) {
            // Spans inside spans.
            text_ += u"**";
            word();
            text_ += u" //";
            word();
            text_ += u"// ";
            word();
            text_ += u"**";
            return;
        }
        text_ += markers[kind];
        word();
        text_ += markers[kind];
    }

    void sentence(int words) {
        for (int i = 0; i < words; ++i) {
            if (i) text_ += u' ';
            styledWord();
        }
        text_ += below(4) ? u"." : u",";
    }

    void endLine() { text_ += u"\r\n"; }

    void writeHeading(int level) {
        std::u16string marks(level, u'=');
        text_ += marks + u' ';
        // n is drawn once, in the initializer; drawn in the condition it would change on every
        // turn.
        for (int i = 0, n = 2 + below(3); i < n; ++i) {
            if (i) text_ += u' ';
            word();
        }
        text_ += u' ' + marks;
        endLine();
    }

    void writeList(char16_t marker) {
        for (int item = 0, n = 3 + below(4); item < n; ++item) {
            int depth = 1 + below(3);
            text_ += std::u16string(depth, marker) + u' ';
            sentence(3 + below(8));
            endLine();
        }
    }

    // A quarter of the blocks are lists with stars, a quarter lists with #, and half are
    // paragraphs of one to four sentences on one line. One block in three is followed by an empty
    // line.
    void writeBlock() {
        switch (below(4)) {
            case 0:
                writeList(u'*');
                break;
            case 1:
                writeList(u'#');
                break;
            default:
                for (int i = 0, n = 1 + below(4); i < n; ++i) {
                    if (i) text_ += u' ';
                    sentence(6 + below(14));
                }
                endLine();
        }
        if (!below(3)) endLine();
    }

    std::mt19937 random_;
    std::vector<char16_t> pool_;
    size_t next_ = 0;
    std::u16string text_;
};

// from must be at the start of a character. If a three-byte syllable fills bytes 1022 to 1024, a
// slice of 1,024 bytes from 0 steps back to 1022 and leaves it out whole.
std::string utf8Slice(const std::string& text, size_t from, size_t bytes) {
    size_t end = std::min(text.size(), from + bytes);
    // Never end inside a character.
    while (end > from && end < text.size() && (text[end] & 0xC0) == 0x80) --end;
    return text.substr(from, end - from);
}

std::string padded(int n, int width) {
    std::string s = std::to_string(n);
    // 7 at width 3 gives "007". The test guards an unsigned subtraction, which would wrap for a
    // number wider than the field.
    return std::string(width > int(s.size()) ? width - s.size() : 0, '0') + s;
}

}  // namespace

void takeInputFlags(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (takeFlag(arg, "--memo=", memoFlag) || takeFlag(arg, "--tree=", treeFlag)) continue;
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
}

// Only stores the function. The 0 lets a caller use this as the initializer of a constant and so
// register during static initialization.
int registerWithInput(void (*add)()) {
    inputRegistrations().push_back(add);
    return 0;
}

void registerInputBenchmarks() {
    for (auto add : inputRegistrations()) add();
}

std::string memoFile() {
    return givenOr(memoFlag, "BRENQUIL_BENCH_MEMO");
}

std::string treeFolder() {
    return givenOr(treeFlag, "BRENQUIL_BENCH_TREE");
}

std::u16string benchMemo() {
    std::string file = memoFile();
    return file.empty() ? generatedMemo() : readMemoFile(file);
}

std::u16string generatedMemo(size_t units, std::uint32_t seed) {
    return MemoWriter(seed).write(units);
}

size_t distinctCodePoints(std::u16string_view text) {
    std::set<char32_t> seen;
    for (size_t i = 0, units = 1; i < text.size(); i += units) {
        seen.insert(platform::codePointAt(text, i, units));
    }
    return seen.size();
}

TreeShape shapeOf(int memos) {
    TreeShape shape;
    // With ten top folders and ten memos per subfolder, 1,000 memos give 10 subfolders and 50,000
    // give 500. The division rounds down, and max keeps at least one subfolder.
    shape.subfolders = std::max(1, memos / (shape.topFolders * shape.memosPerSubfolder));
    return shape;
}

void writeMemoTree(const std::string& folder, const TreeShape& shape) {
    // Memos are slices of one long text, each starting at a line of its own.
    const std::string text = platform::toUtf8(generatedMemo(kMemoUnits * 4, 7));
    std::vector<size_t> lineStarts;
    // 3,072 is the longest slice drawn below, 1024 + 2048, so a slice from any of these starts
    // lies wholly inside the text.
    for (size_t i = 0; i + 3072 < text.size(); i = text.find('\n', i) + 1) lineStarts.push_back(i);
    std::mt19937 random(11);
    int memo = 0;
    for (int t = 0; t < shape.topFolders; ++t) {
        std::string top = folder + "/Folder " + padded(t, 2);
        for (int s = 0; s < shape.subfolders; ++s) {
            std::string sub = top + (s % 2 ? "/회의 " : "/Notes ") + padded(s, 3);
            std::filesystem::create_directories(sub);
            // memo runs on across folders, so each file name has a number of its own in the whole
            // tree.
            for (int m = 0; m < shape.memosPerSubfolder; ++m, ++memo) {
                size_t from = lineStarts[random() % lineStarts.size()];
                size_t bytes = 1024 + random() % 2049;
                std::string name = (m % 3 ? "메모 " : "Memo ") + padded(memo, 5) + ".txt";
                std::ofstream(sub + "/" + name, std::ios::binary) << utf8Slice(text, from, bytes);
            }
        }
    }
}

void writeMemoFile(const std::string& path, std::u16string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << platform::toUtf8(text);
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::u16string readMemoFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        std::u16string text((bytes.size() - 2) / 2, u'\0');
        for (size_t i = 0; i < text.size(); ++i) {
            // Low byte first: 00 AC gives 0xAC00. Where char is signed, a byte of 0x80 or more
            // would without the casts be sign-extended and spoil the high bits.
            text[i] = char16_t(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                               static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
        }
        return text;
    }
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    return platform::fromUtf8(bytes);
}

// Used by benchmarks in their own process and by the driver process, so cold and warm figures
// share one screen size.
platform::SessionOptions benchSession() {
    platform::SessionOptions o;
    o.width = 480;
    o.height = 640;
    o.dpi = 192;
    o.clockStart = 1259244309;
    return o;
}

}  // namespace bench_support
