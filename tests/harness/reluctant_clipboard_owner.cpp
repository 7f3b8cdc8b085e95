// A clipboard owner that behaves badly, for tests: it declares text, an image and one
// more format, serves the text, refuses the image and never answers for the last.
// With --slow-image it declares text and an image of BYTES bytes only, and sends the
// image slowly but steadily: in INCR chunks of 64 KiB, one every 40 ms. With
// --endless-image it writes 4 KiB chunks of "Z" as fast as it can, for ever, once the first
// was asked for, asked or not,
// whoever owns the clipboard by then, into the window and property it was first given
// (a stuck or hostile owner's transfer). With --formats COUNT it declares COUNT
// invented formats before its text and answers each at once with a byte; with
// --formats-silent COUNT it does the same but never answers for the text (a hostile
// owner's list).
//
//   reluctant_clipboard_owner TEXT [--slow-image BYTES | --endless-image | --formats[-silent] COUNT]
//
// Prints "owner" once it holds the clipboard and exits when another client takes it
// (with --endless-image, only when killed).

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include <algorithm>
#include <poll.h>
#include <unistd.h>

namespace {

xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : XCB_NONE;
    std::free(r);
    return atom;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool endless = argc == 3 && std::strcmp(argv[2], "--endless-image") == 0;
    const bool slowImage = argc == 4 && std::strcmp(argv[2], "--slow-image") == 0;
    const bool silentText = argc == 4 && std::strcmp(argv[2], "--formats-silent") == 0;
    const bool manyFormats = silentText || (argc == 4 && std::strcmp(argv[2], "--formats") == 0);
    if (argc != 2 && !endless && !slowImage && !manyFormats)
        return 2;
    const std::string text = argv[1];
    const bool slow = slowImage || endless;
    const std::string image(slowImage ? std::strtoul(argv[3], nullptr, 10) : endless ? 4096 : 0, '\x5a');
    const size_t formatCount = manyFormats ? std::strtoul(argv[3], nullptr, 10) : 0;
    const size_t chunk = endless ? 4096 : 64 * 1024;
    // The slow image's transfer under way: to whom, where, how far.
    xcb_window_t sendingTo = XCB_NONE;
    xcb_atom_t sendingInto = XCB_NONE;
    size_t sent = 0;
    bool finished = false;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = intern(c, "CLIPBOARD");
    const xcb_atom_t targets = intern(c, "TARGETS");
    const xcb_atom_t utf8 = intern(c, "UTF8_STRING");
    const xcb_atom_t png = intern(c, "image/png");
    const xcb_atom_t silent = intern(c, "application/x-never-answered");
    const xcb_atom_t incr = intern(c, "INCR");
    // The invented formats, interned all at once (a hundred thousand round trips would
    // take a minute).
    std::vector<xcb_atom_t> invented;
    {
        std::vector<xcb_intern_atom_cookie_t> cookies;
        for (size_t i = 0; i < formatCount; ++i) {
            const std::string name = "application/x-invented-" + std::to_string(i);
            cookies.push_back(xcb_intern_atom(c, 0, uint16_t(name.size()), name.c_str()));
        }
        for (xcb_intern_atom_cookie_t cookie : cookies) {
            xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr);
            invented.push_back(r ? r->atom : XCB_NONE);
            std::free(r);
        }
    }
    const std::unordered_set<xcb_atom_t> inventedSet(invented.begin(), invented.end());
    const auto isInvented = [&](xcb_atom_t atom) { return inventedSet.count(atom) > 0; };
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
    if (!owner || owner->owner != window)
        return 1;
    std::free(owner);
    std::printf("owner\n");
    std::fflush(stdout);

    for (;;) {
        // The endless transfer writes on its own clock, whatever the requestor does.
        if (endless && sendingTo != XCB_NONE && sent > 0) {
            pollfd descriptor{xcb_get_file_descriptor(c), POLLIN, 0};
            if (poll(&descriptor, 1, 0) == 0) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, sendingTo, sendingInto, png, 8, uint32_t(chunk), image.data());
                xcb_flush(c);
            }
        }
        xcb_generic_event_t* event = endless && sendingTo != XCB_NONE && sent > 0 ? xcb_poll_for_event(c) : xcb_wait_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                return 1;
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_CLEAR && !endless)
            return 0;
        if (type == XCB_PROPERTY_NOTIFY && sendingTo != XCB_NONE) {
            // The requestor took the last chunk (deleted the property): the next one.
            auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (notify->window == sendingTo && notify->atom == sendingInto && notify->state == XCB_PROPERTY_DELETE
                && !finished) {
                usleep(40 * 1000);
                const size_t length = endless ? chunk : std::min(chunk, image.size() - sent);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, sendingTo, sendingInto, png, 8,
                                    static_cast<uint32_t>(length), image.data() + (endless ? 0 : sent));
                sent += length;
                finished = length == 0;
                xcb_flush(c);
            }
        }
        if (type == XCB_SELECTION_REQUEST) {
            auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
            xcb_atom_t property = request->property;
            if (request->target == silent || (silentText && request->target == utf8)) {
                std::free(event);
                continue;  // never answered
            }
            if (request->target == targets && manyFormats) {
                std::vector<xcb_atom_t> offered{targets};
                offered.insert(offered.end(), invented.begin(), invented.end());
                offered.push_back(utf8);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM, 32,
                                    uint32_t(offered.size()), offered.data());
            } else if (request->target == targets) {
                const xcb_atom_t offered[] = {targets, utf8, png, silent};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM, 32,
                                    slow ? 3 : 4, offered);
            } else if (manyFormats && isInvented(request->target)) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, request->target, 8, 1, "x");
            } else if (request->target == png && slow) {
                // INCR: the size first; each deletion of the property asks for a chunk.
                const uint32_t size = static_cast<uint32_t>(image.size());
                const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, request->requestor, XCB_CW_EVENT_MASK, &mask);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, incr, 32, 1, &size);
                sendingTo = request->requestor;
                sendingInto = property;
                sent = 0;
                finished = false;
            } else if (request->target == utf8) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, utf8, 8,
                                    static_cast<uint32_t>(text.size()), text.data());
            } else {
                property = XCB_NONE;  // refused, the image among them
            }
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = property;
            xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
            xcb_flush(c);
        }
        std::free(event);
    }
    return 0;
}
