#include "X11ClipboardRequests.h"

#include "ClipboardFormats.h"
#include "X11Connection.h"
#include "XcbReply.h"

#include <QCoreApplication>

#include <utility>

X11ClipboardRequests::X11ClipboardRequests(X11Connection& x) : m_x(x)
{
    if (!m_x.isValid())
        return;
    m_clipboard = m_x.atom("CLIPBOARD");
    // The bits of a resource id that a client numbers freely; the rest name the client.
    m_clientMask = ~xcb_get_setup(m_x.connection())->resource_id_mask;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ClipboardRequests::~X11ClipboardRequests()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11ClipboardRequests::watch(quint32 window, std::function<void()> read)
{
    m_client = window & m_clientMask;
    m_read = std::move(read);
}

QString X11ClipboardRequests::nameOf(xcb_atom_t atom)
{
    const auto known = m_names.constFind(atom);
    if (known != m_names.cend())
        return *known;
    xcb_connection_t* c = m_x.connection();
    auto reply = xcbReply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
    const QString name = reply ? QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()))
                               : QString();
    m_names.insert(atom, name);
    return name;
}

bool X11ClipboardRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_read || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
        return false;
    const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
    // The paste's own program asking for the content (after TARGETS, which says only
    // what there is); anyone else is a clipboard manager or another program.
    if (request->selection != m_clipboard || (request->requestor & m_clientMask) != m_client
        || !ClipboardFormats::isEssential(nameOf(request->target)))
        return false;
    // Told from the event loop, once Qt has answered this request (it is left to Qt).
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::exchange(m_read, nullptr), Qt::QueuedConnection);
    return false;
}
