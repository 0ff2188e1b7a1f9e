/*
 * Asks the X server, over Qt's own xcb connection, where a window is and whether a button is held,
 * and asks the window manager to start or cancel a move. Questions with a reply wait for the
 * server. Follower is an event filter that keeps the followed windows with their frames: an event
 * on one of them queues a check, which compares the server's position with Qt's and sends a
 * configure event when they differ. Without an X connection or a native window the public calls do
 * nothing and return false or an empty value.
 */
#include "toolkit/qt/X11Window.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace tk::x11 {

namespace {
constexpr uint32_t MoveResizeMove = 8, MoveResizeCancel = 11;

xcb_connection_t* Connection()
{
    auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->connection() : nullptr;
}

xcb_window_t WindowOf(const QWidget& w)
{
    // A widget that has no native window yet gives XCB_NONE; callers take that as nothing to act
    // on.
    return w.windowHandle() ? xcb_window_t(w.windowHandle()->winId()) : XCB_NONE;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    // The 0 lets the server create an unknown atom. The reply is ours to free, and freeing a null
    // one after an error is harmless.
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply) atom = reply->atom;
    std::free(reply);
    return atom;
}

// The window's parent and the root, or nothing when the server no longer knows it.
bool ParentAndRoot(xcb_connection_t* c, xcb_window_t w, xcb_window_t& parent, xcb_window_t& root)
{
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return false;
    parent = tree->parent;
    root = tree->root;
    std::free(tree);
    return true;
}

xcb_window_t RootOf(xcb_connection_t* c, xcb_window_t w)
{
    xcb_window_t parent = XCB_NONE, root = XCB_NONE;
    return ParentAndRoot(c, w, parent, root) ? root : XCB_NONE;
}

std::optional<QPoint> NativePosition(xcb_connection_t* c, xcb_window_t w)
{
    const xcb_window_t root = RootOf(c, w);
    if (root == XCB_NONE) return std::nullopt;
    // The window's own 0,0 translated to the root gives its absolute position in device pixels,
    // however many frames lie between.
    auto* at = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
    if (!at) return std::nullopt;
    const QPoint p(at->dst_x, at->dst_y);
    std::free(at);
    return p;
}

// Every window we follow, with the frames around it that a window manager put there.
class Follower : public QAbstractNativeEventFilter {
public:
    static Follower& Instance()
    {
        static Follower* f = [] {
            auto* created = new Follower;
            qGuiApp->installNativeEventFilter(created);
            return created;
        }();
        return *f;
    }

    void Follow(QWidget& w)
    {
        // The window id is taken once, here. The entry outlives the widget; its QPointer then
        // turns null and checks skip it.
        followed_.push_back(Followed{&w, WindowOf(w), {}});
        WatchAncestors(followed_.back());
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by a client, so masking it lets those count too. The event
        // TellQt sends also comes back here; the check it queues sends nothing more once Qt's
        // position agrees.
        switch (e->response_type & 0x7F) {
        case XCB_REPARENT_NOTIFY: Moved(reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window, true); break;
        case XCB_CONFIGURE_NOTIFY: Moved(reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window, false); break;
        case XCB_MAP_NOTIFY: Moved(reinterpret_cast<const xcb_map_notify_event_t*>(e)->window, false); break;
        default: break;
        }
        // False leaves the event to Qt, which must still handle it.
        return false;
    }

private:
    struct Followed {
        QPointer<QWidget> widget;
        xcb_window_t window = XCB_NONE;
        std::vector<xcb_window_t> ancestors;   // below the root, nearest first
        // Set while a check is queued, so a burst of events leads to one check.
        bool checkPending = false;
    };
    std::vector<Followed> followed_;

    // Something may have moved a followed window: look once Qt has handled this event itself,
    // since it reads the position on its own at some of them (and may read it too early).
    void Moved(xcb_window_t w, bool reparented)
    {
        for (Followed& f : followed_) {
            const bool ours = f.window == w;
            if (!ours && std::find(f.ancestors.begin(), f.ancestors.end(), w) == f.ancestors.end()) continue;
            // A new parent makes the old list of frames stale, so it is read again before the next
            // event is matched against it.
            if (ours && reparented) WatchAncestors(f);
            if (f.checkPending || !f.widget) continue;
            f.checkPending = true;
            // The id is captured, not the entry: followed_ may grow and move its entries before
            // the queued call runs. Queued on the widget, the call is dropped if the widget goes
            // first.
            QMetaObject::invokeMethod(f.widget, [this, window = f.window] {
                for (Followed& g : followed_)
                    if (g.window == window) {
                        g.checkPending = false;
                        TellQt(g);
                    }
            }, Qt::QueuedConnection);
        }
    }

    void WatchAncestors(Followed& f)
    {
        xcb_connection_t* c = Connection();
        f.ancestors.clear();
        xcb_window_t w = f.window, parent = XCB_NONE, root = XCB_NONE;
        // Climbs until the parent is the root. With the window inside B, and B inside A below the
        // root, the list becomes B, A.
        while (ParentAndRoot(c, w, parent, root) && parent != root && parent != XCB_NONE) {
            // A frame's moves are announced to whoever listens to its structure.
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            // Event masks are kept per client, so this leaves the window manager's own choice on
            // its frame alone.
            xcb_change_window_attributes(c, parent, XCB_CW_EVENT_MASK, &mask);
            f.ancestors.push_back(parent);
            w = parent;
        }
        xcb_flush(c);
    }

    // The window is not where Qt believes, because a frame moved it without a word: send it the
    // configure event that the window manager owed it, with where it really is now.
    void TellQt(const Followed& f)
    {
        if (!f.widget) return;
        xcb_connection_t* c = Connection();
        const std::optional<QPoint> at = NativePosition(c, f.window);
        if (!at) return;
        const qreal ratio = f.widget->devicePixelRatioF();
        // The server counts device pixels and Qt logical ones: at a ratio of 1.5, an x of 300 is
        // compared as 200.
        if (QPoint(qRound(at->x() / ratio), qRound(at->y() / ratio)) == f.widget->geometry().topLeft()) return;
        xcb_configure_notify_event_t n{};
        n.response_type = XCB_CONFIGURE_NOTIFY;
        n.event = n.window = f.window;
        n.x = int16_t(at->x());
        n.y = int16_t(at->y());
        // Only the position is news, so the size is Qt's own, turned back into device pixels.
        n.width = uint16_t(qRound(f.widget->width() * ratio));
        n.height = uint16_t(qRound(f.widget->height() * ratio));
        xcb_send_event(c, 0, f.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&n));
        xcb_flush(c);
    }
};
}

bool Active()
{
    return Connection() != nullptr;
}

std::optional<QPoint> RealPosition(const QWidget& window)
{
    xcb_connection_t* c = Connection();
    const xcb_window_t w = WindowOf(window);
    if (!c || w == XCB_NONE) return std::nullopt;
    const std::optional<QPoint> at = NativePosition(c, w);
    if (!at) return std::nullopt;
    const qreal ratio = window.devicePixelRatioF();
    return QPoint(qRound(at->x() / ratio), qRound(at->y() / ratio));
}

namespace {
bool Supported(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted)
{
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    // The root's property lists what the window manager supports; up to 4096 atoms are read.
    auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    if (!reply) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // The length is in bytes, four to an atom. A missing property has format 0, so n is 0 and
    // nothing is found.
    const int n = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
    const bool found = std::find(atoms, atoms + n, wanted) != atoms + n;
    std::free(reply);
    return found;
}

bool SendMoveResize(const QWidget& window, const QPoint& at, uint32_t action)
{
    xcb_connection_t* c = Connection();
    const xcb_window_t w = WindowOf(window);
    if (!c || w == XCB_NONE) return false;
    const xcb_window_t root = RootOf(c, w);
    const xcb_atom_t moveResize = Atom(c, "_NET_WM_MOVERESIZE");
    // Checked before anything is sent, since a message the window manager does not know would go
    // unanswered while the caller believed a move had begun.
    if (root == XCB_NONE || !Supported(c, root, moveResize)) return false;
    const qreal ratio = window.devicePixelRatioF();
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = w;
    m.type = moveResize;
    m.data.data32[0] = uint32_t(qRound(at.x() * ratio));
    m.data.data32[1] = uint32_t(qRound(at.y() * ratio));
    m.data.data32[2] = action;
    m.data.data32[3] = 1;   // the left button
    m.data.data32[4] = 1;   // asked by an application
    // The window manager takes the pointer over; it cannot while we hold it.
    if (action != MoveResizeCancel) xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    // Sent to the root with the masks a window manager listens under, so it reaches the manager
    // and not our own window.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
    return true;
}
}

bool ButtonHeld(const QWidget& window)
{
    xcb_connection_t* c = Connection();
    const xcb_window_t w = WindowOf(window);
    if (!c || w == XCB_NONE) return false;
    auto* pointer = xcb_query_pointer_reply(c, xcb_query_pointer(c, w), nullptr);
    // No reply counts as not held.
    const bool held = pointer && (pointer->mask & XCB_BUTTON_MASK_1);
    std::free(pointer);
    return held;
}

bool StartSystemMove(const QWidget& window, const QPoint& pressedAt)
{
    return SendMoveResize(window, pressedAt, MoveResizeMove);
}

void CancelSystemMove(const QWidget& window)
{
    SendMoveResize(window, QPoint(), MoveResizeCancel);
}

void FollowRealPosition(QWidget& window)
{
    if (!Connection() || WindowOf(window) == XCB_NONE) return;
    Follower::Instance().Follow(window);
}

}
