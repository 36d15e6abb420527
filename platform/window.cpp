// Windows: the CWnd calls, their messages, timers and the life of a window's
// toolkit side.
#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <string>

#include "platform/window.h"
#include "platform/window_native.h"

using window_layer::LayerWindow;
using window_layer::SetAbove;
using window_layer::SetUtf8Title;
using window_layer::TimerRecord;
using window_layer::WaitForWindow;
using window_layer::WindowIsViewable;

NativeWindow::NativeWindow(CWnd* owner) : owner(owner), dc{owner} {}

// Only a wrapper made by GetDlgItem has boundTo set. Taking it out of the dialog's list keeps
// DestroyNative from walking to a wrapper that is already gone.
NativeWindow::~NativeWindow()
{
    // A control object that goes before its dialog unhooks itself.
    if (boundTo) {
        auto& list = boundTo->boundControls;
        list.erase(std::remove(list.begin(), list.end(), owner), list.end());
    }
}

namespace {

// Turns the timer's seconds into steady-clock ticks (0.05 becomes 50 ms), so due times compare
// directly with now().
std::chrono::steady_clock::duration Interval(const TimerRecord* t)
{
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(t->seconds));
}

void TimerTick(void* data)
{
    auto* t = static_cast<TimerRecord*>(data);
    const auto now = std::chrono::steady_clock::now();
    // The toolkit shortens a timeout re-armed inside a late callback by how
    // late it was; a tick that comes early is put off to its due time.
    if (now < t->due) {
        // Re-armed for exactly the time left, and no WM_TIMER goes out yet: a tick due in 3 ms
        // gets a 0.003 s timeout.
        Fl::add_timeout(std::chrono::duration<double>(t->due - now).count(), TimerTick, t);
        return;
    }
    // Re-armed from now before the handler runs: a handler that blocks gets
    // one tick afterwards, never a backlog, and a nested loop inside the
    // handler keeps receiving ticks.
    t->due = now + Interval(t);
    Fl::add_timeout(t->seconds, TimerTick, t);
    // The record is re-armed before dispatch, so a handler that kills or resets its own timer
    // removes this new timeout and frees t. That is why t is not touched after SendMessage.
    t->window->SendMessage(WM_TIMER, t->id);
}

// Each pending timeout is removed before its record is freed, so no tick can fire on freed memory.
void RemoveTimers(NativeWindow* n)
{
    for (auto& entry : n->timers) {
        Fl::remove_timeout(TimerTick, entry.second);
        delete entry.second;
    }
    n->timers.clear();
}

}  // namespace

namespace window_layer {

void Dispatch(CWnd* window, UINT message, WPARAM w, LPARAM l)
{
    if (window) window->SendMessage(message, w, l);
}

void SendSize(NativeWindow* n, UINT type, int cx, int cy)
{
    // Windows with a pixel format get GlWindowResized before the handler sees WM_SIZE. A minimised
    // size is passed on but not stored, so sizeW and sizeH keep the last restored size that
    // SetWindowPos compares against.
    if (n->pixelFormat != 0) GlWindowResized(n->owner);
    if (type != SIZE_MINIMIZED) {
        n->sizeW = cx;
        n->sizeH = cy;
    }
    Dispatch(n->owner, WM_SIZE, type, MAKELPARAM(cx, cy));
}

void ShowTopLevel(NativeWindow* n)
{
    LayerWindow* w = n->window;
    // A window with a pixel format that already has an X window is mapped and raised directly,
    // then marked shown, without the toolkit's show.
    if (n->pixelFormat != 0 && fl_xid(w) != 0) {
        Window xid = fl_xid(w);
        XMapRaised(LayerDisplay(), xid);
        WaitForWindow(xid, w->w(), w->h(), true);
        w->MarkShown();
        return;
    }
    // The above-state is set only on a first show. A window shown again keeps whatever it had.
    if (!w->shown()) {
        w->show();
        if (n->topmost || MainWindowIsTopmost()) SetAbove(fl_xid(w), true, true);
    } else {
        w->show();
    }
    WaitForWindow(fl_xid(w), w->w(), w->h(), true);
}

void DestroyNative(CWnd* owner)
{
    NativeWindow* n = owner->m_native;
    if (!n) return;
    RemoveTimers(n);
    std::vector<CWnd*> bound;
    // The list is moved out, and each wrapper's boundTo is cleared before its NativeWindow is
    // deleted, so that destructor does not erase from the list being walked. The wrapper CWnd
    // objects stay, with a null m_native.
    bound.swap(n->boundControls);
    for (CWnd* c : bound)
        if (c->m_native) {
            c->m_native->boundTo = nullptr;
            delete c->m_native;
            c->m_native = nullptr;
        }
    if (n->window) {
        if (n->pixelFormat != 0) GlForgetWindow(owner);
        // Marks this hide as the program's own. The flag is not cleared because n is deleted just
        // below.
        n->hidingByProgram = true;
        n->window->hide();
        delete n->window;
        n->window = nullptr;
        // Off the screen now, not at the next event loop: the code after a
        // dialog may block for a while (a network exchange, a pause).
        XFlush(LayerDisplay());
    }
    // Freed only after the window that used it has gone.
    if (n->colormap) XFreeColormap(LayerDisplay(), n->colormap);
    delete n;
    owner->m_native = nullptr;
}

}  // namespace window_layer

using window_layer::DestroyNative;
using window_layer::SendSize;
using window_layer::ShowTopLevel;

// Only their addresses matter: SetWindowPos compares insertAfter against them.
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // A control wrapper's NativeWindow is deleted directly, and its destructor unhooks it from the
    // dialog. Every other window goes through DestroyNative, which also frees its timers and bound
    // wrappers.
    if (m_native && m_native->control) {
        delete m_native;
        m_native = nullptr;
    } else {
        DestroyNative(this);
    }
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    NativeWindow* n = m_native;
    if (!n || !n->window) return FALSE;
    LayerWindow* w = n->window;
    // Read before the resize, so the steps below know whether the window was really on screen and
    // not merely created.
    const bool wasShown = w->shown() && WindowIsViewable(fl_xid(w));
    if (insertAfter == &wndTopMost) n->topmost = true;
    if (insertAfter == &wndNoTopMost) n->topmost = false;

    int nx = (flags & SWP_NOMOVE) ? w->x() : x;
    int ny = (flags & SWP_NOMOVE) ? w->y() : y;
    // A negative size counts as 0 for the WM_SIZE check, but the toolkit gets at least 1 × 1. With
    // cx = -5, the window is resized to 1 wide and WM_SIZE reports 0.
    int nw = (flags & SWP_NOSIZE) ? w->w() : std::max(cx, 0);
    int nh = (flags & SWP_NOSIZE) ? w->h() : std::max(cy, 0);
    // programResize is true only while the toolkit runs this resize.
    n->programResize = true;
    w->resize(nx, ny, std::max(nw, 1), std::max(nh, 1));
    n->programResize = false;

    if (w->shown()) {
        // Topmost changes reach a created window even when hidden; a plain raise happens only when
        // it was already visible.
        if (insertAfter == &wndTopMost || insertAfter == &wndNoTopMost)
            SetAbove(fl_xid(w), n->topmost, wasShown);
        else if (insertAfter == nullptr && wasShown)
            XRaiseWindow(LayerDisplay(), fl_xid(w));
    }
    if ((flags & SWP_SHOWWINDOW) && !wasShown) {
        ShowTopLevel(n);
        // Needed when ShowTopLevel took its second-show path, which sets no above-state.
        if (n->topmost) SetAbove(fl_xid(w), true, true);
    } else if (w->shown()) {
        WaitForWindow(fl_xid(w), w->w(), w->h(), false);
    }
    // The size message arrives before SetWindowPos returns, as on Windows.
    if (nw != n->sizeW || nh != n->sizeH) SendSize(n, SIZE_RESTORED, nw, nh);
    return TRUE;
}

BOOL CWnd::ShowWindow(int command)
{
    NativeWindow* n = m_native;
    if (!n || !n->window) return FALSE;
    // The return value says whether the window was visible before the call, not after.
    const BOOL wasVisible = n->window->shown() && n->window->visible();
    switch (command) {
    case SW_HIDE:
        n->hidingByProgram = true;
        // The X window is unmapped directly, and the toolkit's shown state is left as it was.
        if (n->window->shown()) XUnmapWindow(LayerDisplay(), fl_xid(n->window));
        n->hidingByProgram = false;
        break;
    case SW_SHOWMINIMIZED:
        // Only a request: where nothing iconifies the window (no window
        // manager, or one that ignores it) it stays on screen and is drawn.
        // Its real state, followed by the window, says when it is minimised.
        if (!n->window->shown()) ShowTopLevel(n);
        n->window->iconize();
        XFlush(LayerDisplay());
        break;
    default:
        ShowTopLevel(n);
        // Clears the flag and reports the restore, so a window iconified at 800 × 600 gets
        // WM_SIZE(SIZE_RESTORED, 800, 600).
        if (n->minimised) {
            n->minimised = false;
            SendSize(n, SIZE_RESTORED, n->window->w(), n->window->h());
        }
        break;
    }
    return wasVisible;
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    if (!rect) return;
    // A wrapper without a toolkit window of its own, such as a dialog control, reports an empty
    // rectangle.
    if (!m_native || !m_native->window) {
        *rect = RECT{0, 0, 0, 0};
        return;
    }
    // Right and bottom are one past the last pixel: a window at 10,20 sized 300 × 200 gives {10,
    // 20, 310, 220}.
    const LayerWindow* w = m_native->window;
    *rect = RECT{w->x(), w->y(), w->x() + w->w(), w->y() + w->h()};
}

void CWnd::GetClientRect(LPRECT rect) const
{
    if (!rect) return;
    if (!m_native || !m_native->window) {
        *rect = RECT{0, 0, 0, 0};
        return;
    }
    *rect = RECT{0, 0, m_native->window->w(), m_native->window->h()};
}

BOOL CWnd::IsIconic() const
{
    return m_native && m_native->minimised;
}

void CWnd::SetMinimumSize(int width, int height)
{
    // No largest size: the window manager may make it as large as it likes.
    if (m_native && m_native->window) m_native->window->size_range(std::max(width, 1), std::max(height, 1), 0, 0);
}

void CWnd::SetWindowText(LPCTSTR text)
{
    if (!m_native) return;
    m_native->title = text;
    // The Windows-1251 text is kept in title for GetWindowText; only the toolkit gets UTF-8.
    const std::string utf8 = Cp1251ToUtf8(m_native->title.str());
    if (m_native->window) {
        m_native->window->copy_label(utf8.c_str());
        // A window that is already shown also has its title set on its X window.
        if (m_native->window->shown()) SetUtf8Title(fl_xid(m_native->window), utf8);
    } else if (m_native->control) window_layer::SetControlText(m_native->control, utf8);
}

CString CWnd::GetWindowText() const
{
    return m_native ? m_native->title : CString();
}

HICON CWnd::SetIcon(HICON icon, BOOL)
{
    if (m_native && m_native->window && icon && icon->image) m_native->window->icon(icon->image.get());
    return icon;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*)
{
    if (!m_native) return 0;
    KillTimer(id);
    // Intervals under 10 ms are raised to 10, so SetTimer(id, 0) ticks every 0.01 s. The KillTimer
    // above makes a repeated id replace its timer rather than add a second one.
    auto* record = new TimerRecord{this, id, std::max<UINT>(elapseMs, 10) / 1000.0, {}};
    record->due = std::chrono::steady_clock::now() + Interval(record);
    m_native->timers[id] = record;
    Fl::add_timeout(record->seconds, TimerTick, record);
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    if (!m_native) return FALSE;
    auto it = m_native->timers.find(id);
    if (it == m_native->timers.end()) return FALSE;
    Fl::remove_timeout(TimerTick, it->second);
    delete it->second;
    m_native->timers.erase(it);
    return TRUE;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    if (!m_native) return nullptr;
    auto it = m_native->controls.find(id);
    if (it == m_native->controls.end()) return nullptr;
    // One wrapper per id, owned by itemWrappers, so repeated calls return the same pointer. Each
    // is registered in boundControls so that DestroyNative can detach it.
    auto& wrapper = m_native->itemWrappers[id];
    if (!wrapper) {
        wrapper.reset(new CWnd);
        wrapper->m_native = new NativeWindow(wrapper.get());
        wrapper->m_native->control = it->second;
        wrapper->m_native->boundTo = m_native;
        m_native->boundControls.push_back(wrapper.get());
    }
    return wrapper.get();
}

void CWnd::Invalidate(BOOL)
{
    if (m_native && m_native->window) m_native->window->redraw();
}

HDC CWnd::GetDC()
{
    // Every call returns the same context, so ReleaseDC has nothing to free.
    return m_native ? &m_native->dc : nullptr;
}

int CWnd::ReleaseDC(HDC)
{
    return 1;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint point(LparamX(lParam), LparamY(lParam));
    // Mouse flags are the low 16 bits of wParam, and the wheel delta is the signed high half:
    // wParam 0x00780001 gives MK_LBUTTON and +120.
    const UINT flags = static_cast<UINT>(wParam & 0xFFFF);
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<void*>(lParam));
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), static_cast<int>(lParam & 0xFFFF),
               static_cast<int>((lParam >> 16) & 0xFFFF));
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, point);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, point);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, point);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, point);
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, point);
        return 0;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(flags, point);
        return 0;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(flags, static_cast<short>((wParam >> 16) & 0xFFFF), point);
    case WM_COMMAND:
        return OnCommand(flags);
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(OnQueryDragIcon());
    case WM_CTLCOLOR:
        return reinterpret_cast<LRESULT>(
            OnCtlColor(reinterpret_cast<CDC*>(wParam), this, static_cast<UINT>(lParam)));
    // Any other message, WM_INITDIALOG and WM_ICONERASEBKGND included, returns 0 at this level.
    default:
        return 0;
    }
}

BOOL CWnd::OnCommand(UINT)
{
    // FALSE reports the command as not handled.
    return FALSE;
}
int CWnd::OnCreate(void*)
{
    return 0;
}
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnPaint() {}
void CWnd::OnDestroy() {}
void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
void CWnd::OnRButtonDblClk(UINT, CPoint) {}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return nullptr;
}
HCURSOR CWnd::OnQueryDragIcon()
{
    return nullptr;
}
void CWnd::OnClose() {}
