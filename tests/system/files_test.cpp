/*
 * Runs the device file calls against a temporary root on the host: searching, creating, opening,
 * moving and deleting. A test builds its own root, puts entries there through host calls or the
 * calls under test, then names them by backslash paths and compares the results. Failed calls are
 * judged by their return value and often by the last error, which has to be read before another
 * call can change it. The searches share one helper that runs a pattern to its end and returns
 * sorted entries, so whole listings can be compared at once.
 */
#include "platform/api/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/api/ini_support.h"
#include "platform/api/window.h"
#include "platform/base/text.h"
#include "tests/support/platform_test.h"
#include "tests/support/temp_device_root.h"

namespace {

using testing_support::readFile;
using testing_support::TempDeviceRoot;

// The defaulted equality lets two vectors of entries be compared field by field. The size holds
// the low 32 bits alone, which is enough for the few bytes these tests write.
struct Listed {
    std::string name;
    bool folder;
    DWORD size;
    bool operator==(const Listed&) const = default;
};

// The standard level goes through FindFirstFileW and the other levels through FindFirstFileExW, so
// both entry points are exercised. A search that cannot start gives an empty vector, the same as
// no entries; a test that needs the reason for a failure has to call the search itself.
std::vector<Listed> listing(LPCWSTR pattern, FINDEX_INFO_LEVELS level = FindExInfoStandard) {
    std::vector<Listed> found;
    WIN32_FIND_DATAW data;
    HANDLE search =
        level == FindExInfoStandard
            ? FindFirstFileW(pattern, &data)
            : FindFirstFileExW(pattern, level, &data, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return found;
    // The opening call has already filled in the first entry, so it is stored before the next one
    // is asked for; a plain while loop would lose it.
    do {
        found.push_back({platform::toUtf8(data.cFileName),
                         (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                         data.nFileSizeLow});
    } while (FindNextFileW(search, &data));
    // The reason the loop ended is read before FindClose, which may set an error of its own. Any
    // other code here means the listing broke off early.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    // Folder order depends on the host file system, so entries are sorted by the bytes of their
    // UTF-8 names. Capitals come before small letters and Hangul after both: "Sub", "a.txt",
    // "메모.txt". Expected lists must be written in that order.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return found;
}

TEST(Files, AListingShowsOnlyWhatADevicePathCanName) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs/Sub");
    root.makeHostFolder("Outside");
    root.writeHostFile("Docs/a.txt", "abc");
    root.writeHostFile("Docs/메모.txt", "");
    // Three names a device path cannot express: one holds the path separator, one a colon, and one
    // bytes that are not valid UTF-8. They exist on the host but must be missing from the listing.
    root.writeHostFile("Docs/back\\slash.txt", "x");
    root.writeHostFile("Docs/co:lon.txt", "x");
    root.writeHostFile("Docs/\xff\xfe.txt", "x");
    root.writeHostFile("Outside/inside.txt", "12345");
    testing_support::TempFolder outside;
    const std::string& outsideRoot = outside.path();
    // The first two links lead out of the root and the next two stay inside it. Of the four, the
    // listing shows just the inner link to a file; the inner link to a folder is left out here,
    // though a path through it can still be followed.
    ASSERT_EQ(symlink((outsideRoot).c_str(), root.hostOf("Docs/far folder").c_str()), 0);
    ASSERT_EQ(symlink("/etc/passwd", root.hostOf("Docs/far.txt").c_str()), 0);
    ASSERT_EQ(symlink("../Outside", root.hostOf("Docs/near folder").c_str()), 0);
    ASSERT_EQ(symlink("../Outside/inside.txt", root.hostOf("Docs/near.txt").c_str()), 0);
    ASSERT_EQ(symlink("..", root.hostOf("Docs/Sub/loop").c_str()), 0);
    ASSERT_EQ(mkfifo(root.hostOf("Docs/pipe.txt").c_str(), 0644), 0);

    // The 5 for near.txt is the length of "12345" in the file it points to. The link's own length
    // would be 21, the characters of "../Outside/inside.txt".
    const std::vector<Listed> expected = {
        {"Sub", true, 0}, {"a.txt", false, 3}, {"near.txt", false, 5}, {"메모.txt", false, 0}};
    // The pattern *.* also matches names without a dot, which is why the folder "Sub" is expected.
    EXPECT_EQ(listing(u"\\Docs\\*.*"), expected);
    EXPECT_EQ(listing(u"\\Docs\\*.*", FindExInfoBasic), expected);
    // The same entries, the sizes left out, whether the kind came from the entry or the file.
    const std::vector<Listed> namesAndKinds = {
        {"Sub", true, 0}, {"a.txt", false, 0}, {"near.txt", false, 0}, {"메모.txt", false, 0}};
    EXPECT_EQ(listing(u"\\Docs\\*.*", FindExInfoNamesAndKinds), namesAndKinds);
    EXPECT_EQ(listing(u"\\Docs\\Sub\\*.*"), std::vector<Listed>{}) << "a link loop is not listed";
    EXPECT_EQ(listing(u"\\Docs\\Sub\\*.*", FindExInfoNamesAndKinds), std::vector<Listed>{});
    rmdir(outsideRoot.c_str());
}

TEST(Files, PatternsAndProbes) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs");
    root.writeHostFile("Docs/A.TXT", "1234");
    root.writeHostFile("Docs/b.doc", "");
    // Matching ignores case, but the name comes back as it is stored: *.txt finds "A.TXT".
    EXPECT_EQ(listing(u"\\Docs\\*.txt"), (std::vector<Listed>{{"A.TXT", false, 4}}));
    // The question mark stands for one character, so "A.TXT" and "b.doc" both fit.
    EXPECT_EQ(listing(u"\\Docs\\?.*").size(), 2u);
    EXPECT_EQ(listing(u"\\*"), (std::vector<Listed>{{"Docs", true, 0}}));

    struct Case {
        LPCWSTR path;
        bool found;
        DWORD attributes;
        const char* name;
    };
    // A path without wildcards asks about that one entry, folder or file. The last row would name
    // the root itself on the host, yet a path with ".." is refused.
    const Case cases[] = {
        {u"\\Docs", true, FILE_ATTRIBUTE_DIRECTORY, "Docs"},
        {u"\\Docs\\A.TXT", true, FILE_ATTRIBUTE_ARCHIVE, "A.TXT"},
        {u"\\Missing", false, 0, ""},
        {u"\\Docs\\..", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::toUtf8(c.path));
        WIN32_FIND_DATAW data;
        HANDLE search = FindFirstFileW(c.path, &data);
        // A mismatch has to stop the test here, because the lines below read the data and use the
        // handle.
        ASSERT_EQ(search != INVALID_HANDLE_VALUE, c.found);
        if (!c.found) continue;
        EXPECT_EQ(data.dwFileAttributes, c.attributes);
        EXPECT_EQ(platform::toUtf8(data.cFileName), c.name);
        // A probe yields exactly one entry, so asking for a second must fail.
        EXPECT_FALSE(FindNextFileW(search, &data));
        EXPECT_TRUE(FindClose(search));
        EXPECT_FALSE(FindClose(search)) << "a closed search is rejected";
    }
    EXPECT_EQ(FindFirstFileW(u"\\Docs\\*.none", nullptr), INVALID_HANDLE_VALUE);
    WIN32_FIND_DATAW data;
    EXPECT_EQ(FindFirstFileW(u"\\Docs\\*.none", &data), INVALID_HANDLE_VALUE);
    // Here the folder itself is missing, which is reported as a path error rather than as a
    // missing file.
    EXPECT_EQ(FindFirstFileW(u"\\Gone\\*.*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// A tree scan lists each folder while its parent's listing is open; the folders below are
// judged as any path is.
TEST(Files, AFolderListedWhileItsParentIsBeingListed) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs/Sub");
    root.makeHostFolder("Outside");
    root.writeHostFile("Docs/Sub/in sub.txt", "1");
    root.writeHostFile("Outside/inside.txt", "12345");
    // This helper returns a bare path, so the test removes the folder itself at the end.
    std::string outsideRoot = testing_support::makeTempDir();
    ASSERT_EQ(symlink(outsideRoot.c_str(), root.hostOf("Docs/far folder").c_str()), 0);
    ASSERT_EQ(symlink("../Outside", root.hostOf("Docs/near folder").c_str()), 0);
    WIN32_FIND_DATAW data;
    // The parent search stays open until the end of the test, so the searches below run while its
    // state is live.
    HANDLE parent = FindFirstFileExW(u"\\Docs\\*", FindExInfoNamesAndKinds, &data,
                                     FindExSearchNameMatch, nullptr, 0);
    ASSERT_NE(parent, INVALID_HANDLE_VALUE);
    // The same folder is listed at two levels: names and kinds gives size 0, the standard level
    // the real size of 1 byte.
    EXPECT_EQ(listing(u"\\Docs\\Sub\\*", FindExInfoNamesAndKinds),
              (std::vector<Listed>{{"in sub.txt", false, 0}}));
    EXPECT_EQ(listing(u"\\Docs\\Sub\\*"), (std::vector<Listed>{{"in sub.txt", false, 1}}));
    EXPECT_EQ(listing(u"\\Docs\\near folder\\*"), (std::vector<Listed>{{"inside.txt", false, 5}}))
        << "a link that stays inside is followed";
    // A link out of the root gives access denied, while a name that is not there gives path not
    // found. The two must stay distinct.
    EXPECT_EQ(FindFirstFileW(u"\\Docs\\far folder\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(FindFirstFileW(u"\\Docs\\Gone\\*", &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // The nested searches, including the two that failed, must leave the parent's handle valid.
    EXPECT_TRUE(FindClose(parent));
    rmdir(outsideRoot.c_str());
}

TEST(Files, TheNamesAndKindsLevelOfFindFirstFileEx) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs");
    root.writeHostFile("Docs/a.txt", "1234");
    WIN32_FIND_DATAW data;
    // A probe works at this level too. The file holds 4 bytes, but the size is reported as 0
    // because this level leaves it out.
    HANDLE probe = FindFirstFileExW(u"\\Docs\\a.txt", FindExInfoNamesAndKinds, &data,
                                    FindExSearchNameMatch, nullptr, 0);
    ASSERT_NE(probe, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(data.nFileSizeLow, 0u);
    EXPECT_EQ(platform::toUtf8(data.cFileName), "a.txt");
    EXPECT_TRUE(FindClose(probe));

    struct Case {
        const char* what;
        FINDEX_INFO_LEVELS level;
        LPVOID filter;
        DWORD flags;
    };
    int filter = 0;
    // Each row spoils one argument and keeps the others acceptable, so the refusal can be traced
    // to that argument. The filter needs just a non-null address; its value plays no part.
    const Case refused[] = {{"an unknown level", static_cast<FINDEX_INFO_LEVELS>(3), nullptr, 0},
                            {"a filter", FindExInfoNamesAndKinds, &filter, 0},
                            {"flags", FindExInfoStandard, nullptr, 2}};
    for (const Case& c : refused) {
        EXPECT_EQ(FindFirstFileExW(u"\\Docs\\*", c.level, &data, FindExSearchNameMatch, c.filter,
                                   c.flags),
                  INVALID_HANDLE_VALUE)
            << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.what;
    }
}

TEST(Files, CreatingFoldersAndFiles) {
    TempDeviceRoot root;
    EXPECT_TRUE(CreateDirectoryW(u"\\Docs", nullptr));
    EXPECT_FALSE(CreateDirectoryW(u"\\Docs", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Missing parents are not created on the way, unlike registry keys.
    EXPECT_FALSE(CreateDirectoryW(u"\\Gone\\Docs", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(CreateDirectoryW(u"\\a:b", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));

    // CREATE_NEW demands that the name is free, so this helper fails on anything already there
    // instead of opening or emptying it.
    auto create = [](LPCWSTR path) {
        return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE file = create(u"\\Docs\\new.txt");
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(file));
    // The first close ends the handle, so a second close of the same value has to fail.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(readFile(root.hostOf("Docs/new.txt")), "");
    root.writeHostFile("Docs/kept.txt", "kept");
    // The refusal must come before any change to the file, so its content is read back below. The
    // code for an existing file differs from the one CreateDirectoryW gives for an existing
    // folder.
    EXPECT_EQ(create(u"\\Docs\\kept.txt"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(readFile(root.hostOf("Docs/kept.txt")), "kept");
    EXPECT_EQ(create(u"\\Docs"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(create(u"\\Gone\\x.txt"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    EXPECT_EQ(GetFileAttributesW(u"\\Docs"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributesW(u"\\Docs\\kept.txt"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    // The failure value has every bit set, the folder bit included, so callers must compare
    // against it before testing single attributes.
    EXPECT_EQ(GetFileAttributesW(u"\\Docs\\none.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// A pipe would block the open until someone writes to it, and a device is no file: opening
// either is refused at once, in every way a file can be opened.
TEST(Files, APipeIsNeverOpened) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs");
    ASSERT_EQ(mkfifo(root.hostOf("Docs/pipe.txt").c_str(), 0644), 0);
    // Three kinds of access times four dispositions make twelve opens. CREATE_NEW is not among
    // them, since it fails on any existing name whatever its kind.
    const DWORD accesses[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
    const DWORD dispositions[] = {OPEN_EXISTING, OPEN_ALWAYS, TRUNCATE_EXISTING, CREATE_ALWAYS};
    for (DWORD access : accesses) {
        for (DWORD disposition : dispositions) {
            SCOPED_TRACE(std::to_string(access) + " " + std::to_string(disposition));
            HANDLE file =
                CreateFileW(u"\\Docs\\pipe.txt", access, 0, nullptr, disposition, 0, nullptr);
            EXPECT_EQ(file, INVALID_HANDLE_VALUE);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
            if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        }
    }
    struct stat st {};
    // Dispositions that truncate or create could have put a regular file in the pipe's place.
    // lstat looks at the entry itself and shows that it is still a pipe.
    ASSERT_EQ(lstat(root.hostOf("Docs/pipe.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The library opens the path itself, later; what is appended to the file after the size was
// checked (as someone watching for the open could) must not reach it.
TEST(Files, ALibraryReadsTheFileAsItWasWhenChecked) {
    TempDeviceRoot root;
    root.writeHostFile("settings.ini", "[a]\nb=1\n");
    char host[256];
    HANDLE file = DeviceOpenForLibrary(u"\\settings.ini", 64, host, sizeof host);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    std::FILE* grow = std::fopen(root.hostOf("settings.ini").c_str(), "ab");
    ASSERT_NE(grow, nullptr);
    std::fputs(std::string(1000, 'x').c_str(), grow);
    // Closing flushes the buffered bytes, so the file on the host has really grown from 8 to 1008
    // bytes before the library's path is read.
    std::fclose(grow);
    // The path is read while the handle is still open, as a library would do, and must give the
    // original 8 bytes.
    EXPECT_EQ(readFile(host), "[a]\nb=1\n");
    EXPECT_TRUE(CloseHandle(file));
}

TEST(Files, AMoveNeverReplaces) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs/Folder");
    root.writeHostFile("Docs/a.txt", "alpha");
    root.writeHostFile("Docs/b.txt", "beta");
    EXPECT_FALSE(MoveFileW(u"\\Docs\\a.txt", u"\\Docs\\b.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // An existing folder as the target counts as a taken name; the file is not moved into it.
    EXPECT_FALSE(MoveFileW(u"\\Docs\\a.txt", u"\\Docs\\Folder"));
    EXPECT_EQ(readFile(root.hostOf("Docs/a.txt")), "alpha");
    EXPECT_EQ(readFile(root.hostOf("Docs/b.txt")), "beta");

    EXPECT_TRUE(MoveFileW(u"\\Docs\\a.txt", u"\\Docs\\c.txt"));
    EXPECT_EQ(readFile(root.hostOf("Docs/c.txt")), "alpha");
    EXPECT_TRUE(MoveFileW(u"\\Docs\\Folder", u"\\Docs\\Renamed"));
    EXPECT_EQ(GetFileAttributesW(u"\\Docs\\Renamed"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_FALSE(MoveFileW(u"\\Docs\\none.txt", u"\\Docs\\d.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A target above the root is refused, and so is moving the root itself.
    EXPECT_FALSE(MoveFileW(u"\\Docs\\c.txt", u"\\..\\c.txt"));
    EXPECT_FALSE(MoveFileW(u"\\", u"\\Elsewhere"));
}

TEST(Files, Deleting) {
    TempDeviceRoot root;
    root.makeHostFolder("Docs/Empty");
    root.writeHostFile("Docs/a.txt", "alpha");
    // DeleteFileW refuses a folder even when it is empty; folders go through RemoveDirectoryW,
    // which in turn refuses one that still has entries.
    EXPECT_FALSE(DeleteFileW(u"\\Docs\\Empty"));
    EXPECT_FALSE(RemoveDirectoryW(u"\\Docs"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_TRUE(DeleteFileW(u"\\Docs\\a.txt"));
    EXPECT_FALSE(DeleteFileW(u"\\Docs\\a.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // The inner folder has to go first, since its parent can be removed only once it is empty.
    EXPECT_TRUE(RemoveDirectoryW(u"\\Docs\\Empty"));
    EXPECT_TRUE(RemoveDirectoryW(u"\\Docs"));
    // By now everything the test made is gone, so the refusal is about the root itself and not
    // about what it holds.
    EXPECT_FALSE(RemoveDirectoryW(u"\\"));
    EXPECT_EQ(GetFileAttributesW(u"\\"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

}  // namespace
