// Reading the program's `dump` output in end-to-end tests: its lines, the windows of a class,
// their rectangles, and the dumps one script printed.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

std::vector<std::string> linesOf(const std::string& text);
// The last dump line of a window of the class (and with the text, when given); empty when none.
std::string windowLine(const std::string& dump, const std::string& cls,
                       const std::string& text = "");
// The line of the window with the control id under a parent of the class; empty when none.
std::string controlLine(const std::string& dump, int id, const std::string& cls);
// [left, top, right, bottom], or empty.
std::vector<int> rectOf(const std::string& line);
// "tap X Y" at the middle of the line's rectangle.
std::string tapOn(const std::string& line);
// The text field of a line, unescaped as far as quotes and backslashes go.
std::string textOf(const std::string& line);
bool isVisible(const std::string& line);
// The text of the first selected item of a tree or list line; empty when none is.
std::string selectedItemOf(const std::string& line);
// The class of the window that has the focus in a dump; empty when none has.
std::string focusedClass(const std::string& dump);
// The dumps that one script printed, split where each begins (its first window is the top
// bar).
std::vector<std::string> dumpsOf(const std::string& out);

}  // namespace testing_support
