// MessageBoxW: a modal dialog window with its caption, icon, wrapped text and buttons.
#include "platform/api/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/api/messages.h"
#include "platform/base/text.h"
#include "platform/controls/control_support.h"
#include "platform/core/screen.h"
#include "platform/core/window_text.h"
#include "platform/shell/dialog_parts.h"

using namespace platform;

namespace {
enum class Icon { None, Information, Question, Warning, Error };

// What painting and closing need after createBox returns. captionHeight is the value layoutFor
// used, so paintBox draws the caption band exactly above the area laid out for the text.
struct MessageBoxState : DialogState {
    Icon icon = Icon::None;
    int captionHeight = 0;
};

// The id serves as the button's control id and as the answer that ends the dialog when it is
// clicked.
struct ButtonSpec {
    WORD id;
    const char16_t* text;
};

// The order is the left-to-right order on screen and the order in which the MB_DEFBUTTON flags
// count. MB_OK and any unlisted type fall through to a lone OK, so the list is never empty and
// createBox can index it without a check.
std::vector<ButtonSpec> buttonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
        case MB_ABORTRETRYIGNORE:
            return {{IDABORT, u"Abort"}, {IDRETRY, u"Retry"}, {IDIGNORE, u"Ignore"}};
        case MB_YESNOCANCEL:
            return {{IDYES, u"Yes"}, {IDNO, u"No"}, {IDCANCEL, u"Cancel"}};
        case MB_YESNO:
            return {{IDYES, u"Yes"}, {IDNO, u"No"}};
        case MB_RETRYCANCEL:
            return {{IDRETRY, u"Retry"}, {IDCANCEL, u"Cancel"}};
    }
    return {{IDOK, u"OK"}};
}

Icon iconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONINFORMATION:
            return Icon::Information;
        case MB_ICONQUESTION:
            return Icon::Question;
        case MB_ICONWARNING:
            return Icon::Warning;
        case MB_ICONERROR:
            return Icon::Error;
    }
    return Icon::None;
}

// Escape answers Cancel where there is one, else No, else the only button.
WORD escapeAnswerOf(const std::vector<ButtonSpec>& buttons) {
    // The ids are the outer loop, so Cancel wins over No wherever the buttons stand: Yes, No,
    // Cancel gives IDCANCEL, while Yes, No gives IDNO.
    for (WORD id : {IDCANCEL, IDNO}) {
        for (const ButtonSpec& b : buttons) {
            if (b.id == id) return id;
        }
    }
    // Abort, Retry, Ignore has neither id and three buttons, so it gives 0, which WM_CLOSE takes
    // as no answer.
    return buttons.size() == 1 ? buttons[0].id : 0;
}

// The default button flags step by 0x100, so the shift turns them into an index: MB_DEFBUTTON2
// gives 1. An index past the last button, such as MB_DEFBUTTON3 on a Yes, No box, falls back to
// the first.
size_t defaultIndexOf(UINT type, size_t count) {
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < count ? index : 0;
}

// Pixel sizes, already scaled, shared by createBox and createButtons so that both place their
// windows by the same numbers.
struct Layout {
    int margin, iconSize, buttonWidth, buttonHeight, captionHeight;
    RECT text;  // in client coordinates
    SIZE box;
};

// The width is settled first, because the wrapped text's height depends on it; the box's height
// then follows from the text.
Layout layoutFor(HFONT font, std::u16string_view text, Icon icon, size_t buttons) {
    Layout l{};
    l.margin = screen().scaled(8);
    l.iconSize = icon == Icon::None ? 0 : screen().scaled(32);
    l.buttonWidth = screen().scaled(56);
    l.buttonHeight = screen().scaled(22);
    l.captionHeight = screen().scaled(20);
    // Nearly the screen's width, or more if the row of buttons needs it. Unscaled on a 240-pixel
    // screen, three buttons need 3 * 64 + 8 = 200, so 220 wins.
    l.box.cx = std::max<int>(screen().width() - 2 * screen().scaled(10),
                             static_cast<int>(buttons) * (l.buttonWidth + l.margin) + l.margin);
    // With an icon the text starts at 8 + 32 + 8 = 48 unscaled, without one at 8.
    int textLeft = l.margin + (l.iconSize ? l.iconSize + l.margin : 0);
    // DT_CALCRECT with DT_WORDBREAK keeps this width and moves the bottom down to fit the lines,
    // so only the height is read back.
    RECT measure{textLeft, 0, l.box.cx - l.margin, 0};
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, font);
    DrawTextW(hdc, text.data(), static_cast<int>(text.size()), &measure,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    DeleteDC(hdc);
    // Text shorter than the icon still takes the icon's height, which keeps the buttons below the
    // icon.
    int textHeight = std::max<int>(measure.bottom - measure.top, l.iconSize);
    int top = l.captionHeight + l.margin;
    l.text = RECT{textLeft, top, l.box.cx - l.margin, top + textHeight};
    // Unscaled with an icon and one short line, the text area runs from 28 to 60 and the box is 60
    // + 8 + 22 + 8 + 2 = 100 high; createButtons then puts the row at 69.
    l.box.cy = l.text.bottom + l.margin + l.buttonHeight + l.margin + 2;
    return l;
}

// Brush and pen share one colour, so the shape shows no separate outline. Information and Question
// both take the last colour.
void drawIconShape(HDC hdc, RECT r, Icon icon) {
    COLORREF fill = icon == Icon::Warning ? RGB(250, 200, 0)
                    : icon == Icon::Error ? RGB(200, 30, 30)
                                          : RGB(30, 90, 200);
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, fill);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    if (icon == Icon::Warning) {
        POINT triangle[3] = {
            {(r.left + r.right) / 2, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        Polygon(hdc, triangle, 3);
    } else {
        Ellipse(hdc, r.left, r.top, r.right, r.bottom);
    }
    // GDI objects must not be deleted while selected into a device context, so the old ones go
    // back first.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void drawIcon(HDC hdc, RECT r, Icon icon) {
    if (icon == Icon::None) return;
    drawIconShape(hdc, r, icon);
    const char16_t* mark = icon == Icon::Information ? u"i"
                           : icon == Icon::Question  ? u"?"
                           : icon == Icon::Warning   ? u"!"
                                                     : u"\u00D7";
    LOGFONTW lf{};
    // A negative height asks for the character height without internal leading; an icon 32 pixels
    // high gives -21.
    lf.lfHeight = -(r.bottom - r.top) * 2 / 3;
    lf.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, icon == Icon::Warning ? RGB(0, 0, 0) : RGB(255, 255, 255));
    // A triangle is widest at its base, so the mark is centred in the lower five sixths. The
    // rectangle is a copy, so the caller's stays as it was.
    if (icon == Icon::Warning) r.top += (r.bottom - r.top) / 6;
    DrawTextW(hdc, mark, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(hdc, old);
    DeleteObject(font);
}

// Draws just the caption, the frame and the icon; the text and the buttons are child windows that
// paint themselves. The frame comes after the caption fill, which would otherwise cover its top
// edge.
void paintBox(HWND box, MessageBoxState& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(box, &ps);
    RECT c;
    GetClientRect(box, &c);
    RECT caption{c.left, c.top, c.right, c.top + s.captionHeight};
    fillSolid(hdc, caption, GetSysColor(COLOR_ACTIVECAPTION));
    frameRect(hdc, c, GetSysColor(COLOR_WINDOWFRAME));
    SelectObject(hdc, s.font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    caption.left += screen().scaled(6);
    std::u16string title = windowText(box);
    DrawTextW(hdc, title.c_str(), static_cast<int>(title.size()), &caption,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // These must stay equal to the margin and icon size in layoutFor, which reserves the space;
    // otherwise the icon would run into the text.
    int margin = screen().scaled(8), size = screen().scaled(32);
    RECT icon{margin, s.captionHeight + margin, margin + size, s.captionHeight + margin + size};
    drawIcon(hdc, icon, s.icon);
    EndPaint(box, &ps);
}

INT_PTR CALLBACK messageBoxProc(HWND box, UINT msg, WPARAM wp, LPARAM) {
    auto* s = static_cast<MessageBoxState*>(dialogStateOf(box));
    if (!s) return FALSE;
    switch (msg) {
        case WM_COMMAND:
            // An id without a control in the box is ignored, so an IDCANCEL sent to an Abort,
            // Retry, Ignore box does not end it with an answer it never offered.
            if (HIWORD(wp) == BN_CLICKED && GetDlgItem(box, LOWORD(wp))) EndDialog(box, LOWORD(wp));
            return TRUE;
        case WM_PAINT:
            paintBox(box, *s);
            return TRUE;
        case WM_CLOSE:
            // Without an escape answer the close request is swallowed, and the user has to press a
            // button.
            if (s->escapeId) EndDialog(box, s->escapeId);
            return TRUE;
    }
    return FALSE;
}

// Gives the default button, which is to get the focus, or nullptr as soon as one button fails; the
// caller then destroys the box and with it the buttons already made.
HWND createButtons(HWND box, const std::vector<ButtonSpec>& buttons, size_t defaultIndex,
                   const Layout& l, HFONT font) {
    int count = static_cast<int>(buttons.size());
    int row = count * l.buttonWidth + (count - 1) * l.margin;
    // Centres the row: two buttons take 2 * 56 + 8 = 120 unscaled, so in a box 220 wide they start
    // at 50 and 114.
    int x = (l.box.cx - row) / 2;
    int y = l.box.cy - l.margin - l.buttonHeight - 1;
    HWND focus = nullptr;
    for (size_t i = 0; i < buttons.size(); ++i) {
        DWORD kind = i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // For a child window the menu argument carries the control id, which comes back in the low
        // word of WM_COMMAND.
        HWND b = CreateWindowExW(
            0, WC_BUTTONW, buttons[i].text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, x, y,
            l.buttonWidth, l.buttonHeight, box,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(buttons[i].id)), nullptr, nullptr);
        if (!b) return nullptr;
        SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (i == defaultIndex) focus = b;
        x += l.buttonWidth + l.margin;
    }
    return focus;
}

HWND createBox(HWND owner, std::u16string_view text, LPCWSTR caption, UINT type) {
    registerShellClasses();
    auto state = std::make_unique<MessageBoxState>();
    state->modal = true;
    state->font = fontOrDefault(nullptr);
    state->icon = iconOf(type);
    std::vector<ButtonSpec> buttons = buttonsOf(type);
    size_t defaultIndex = defaultIndexOf(type, buttons.size());
    state->defaultId = buttons[defaultIndex].id;
    state->escapeId = escapeAnswerOf(buttons);
    state->escapeNeedsButton = false;
    Layout l = layoutFor(state->font, text, state->icon, buttons.size());
    state->captionHeight = l.captionHeight;
    RECT area = screen().workArea();
    int x = area.left + (area.right - area.left - l.box.cx) / 2;
    int y = area.top + (area.bottom - area.top - l.box.cy) / 2;
    HWND box = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kDialogClass,
                               caption ? caption : u"Error", WS_POPUP, x, y, l.box.cx, l.box.cy,
                               owner, nullptr, nullptr, nullptr);
    // The state still belongs to the unique_ptr here, so returning frees it.
    if (!box) return nullptr;
    // Read before the move below, which leaves the pointer empty.
    HFONT font = state->font;
    setState(box, std::move(state));
    // A string_view need not end in a null character, which CreateWindowExW expects, hence the
    // copy.
    std::u16string body(text);
    HWND label = CreateWindowExW(0, WC_STATICW, body.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                                 l.text.left, l.text.top, l.text.right - l.text.left,
                                 l.text.bottom - l.text.top, box, nullptr, nullptr, nullptr);
    HWND focus = label ? createButtons(box, buttons, defaultIndex, l, font) : nullptr;
    if (!focus) {
        DestroyWindow(box);
        return nullptr;
    }
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Installed once the state and all the children exist, since the procedure works from both.
    SetWindowLongW(box, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(&messageBoxProc));
    SetFocus(focus);
    return box;
}
}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    HWND top = owner ? topLevelOf(owner) : nullptr;
    // Read before createBox moves the focus to the default button, so that the modal run is given
    // the earlier focus window.
    HWND focus = GetFocus();
    keepFocusOf(top);
    HWND box = createBox(top, viewOf(text), caption, type);
    if (!box) return 0;
    return static_cast<int>(runModalDialog(box, top, focus));
}
