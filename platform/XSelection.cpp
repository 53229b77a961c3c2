/*
 * Exchanges text with other X clients through the CLIPBOARD selection. The caller's thread sends
 * requests, while the thread running serve() takes events off the connection. Copying stores UTF-8
 * text that serve() hands out on request through answer() and writeAnswer(). For pasting,
 * convert() asks the owner and sleeps on replied_ until serve() records the answer. mutex_ guards
 * the text, the reply fields and broken_; the other members are set before the thread starts and
 * stay fixed. There is one reply slot, so reads must not overlap.
 */
#include "XSelection.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "Text.h"

namespace platform {
namespace {

// How long a read waits for the owner's answer to each conversion.
constexpr std::chrono::milliseconds kAnswerWait{1000};
// The most of an answer a read takes, in 4-byte units.
constexpr uint32_t kReadLongs = 1 << 18;
// The window's title, so the selection's owner can be told apart.
constexpr char kWindowName[] = "Brindlemoor clipboard";

// XCB allocates replies, errors and events with malloc and leaves them to the caller, so they go
// back through free, not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Null when the number is past the end of the list. With two screens, number 1 stops at the
// second, while number 2 runs the list out.
xcb_screen_t* screenOf(xcb_connection_t* connection, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; it.rem > 0 && number > 0; --number) xcb_screen_next(&it);
    return it.rem > 0 ? it.data : nullptr;
}

// False when any name could not be interned.
bool internAtoms(xcb_connection_t* connection, const char* const* names, uint32_t* atoms, size_t count) {
    xcb_intern_atom_cookie_t cookies[8];
    // The requests all go out before the first reply is awaited, which saves a round trip per
    // name.
    for (size_t i = 0; i < count; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    bool all = true;
    for (size_t i = 0; i < count; ++i) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : static_cast<uint32_t>(XCB_ATOM_NONE);
        all = all && atoms[i] != XCB_ATOM_NONE;
    }
    return all;
}

// STRING is Latin-1: what it cannot hold becomes '?'.
std::string toLatin1(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    // é (U+00E9) becomes the byte 0xE9, € (U+20AC) a '?'. The test against 0 matters where wchar_t
    // is signed.
    for (wchar_t c : text) out += c >= 0 && c <= 0xFF ? static_cast<char>(c) : '?';
    return out;
}

// X events travel as 32 bytes; XCB's structures may be shorter.
template <typename Event>
void sendEvent(xcb_connection_t* connection, uint32_t window, const Event& event) {
    static_assert(sizeof(Event) <= 32, "an X event is 32 bytes");
    char raw[32] = {};
    std::memcpy(raw, &event, sizeof event);
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, raw);
    xcb_flush(connection);
}

}  // namespace

std::unique_ptr<XSelection> XSelection::open(const char* displayName) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(displayName, &screenNumber);
    // xcb_connect returns an object even on failure, so the error is tested here and the object is
    // still disconnected below.
    xcb_screen_t* screen = xcb_connection_has_error(connection) ? nullptr : screenOf(connection, screenNumber);
    // Same order as the fields of Atoms, which are filled by position below.
    static const char* const kNames[] = {
        "CLIPBOARD", "UTF8_STRING", "STRING", "TARGETS", "INCR", "BRINDLEMOOR_CLIPBOARD", "BRINDLEMOOR_CLIPBOARD_STOP"};
    uint32_t atoms[7];
    if (!screen || !internAtoms(connection, kNames, atoms, 7)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const uint32_t window = xcb_generate_id(connection);
    // Checked, so that a failure is returned here and does not arrive later as an event.
    xcb_void_cookie_t created = xcb_create_window_checked(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0,
                                                          1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                                                          nullptr);
    if (Reply<xcb_generic_error_t> error{xcb_request_check(connection, created)}) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof kWindowName - 1, kWindowName);
    const Atoms named{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6]};
    return std::unique_ptr<XSelection>(new XSelection(connection, window, named));
}

// The request limit counts 4-byte units: 65535 would give 65535 * 4 - 32 = 262108 bytes of text.
// The thread starts last because serve() reads window_ and atoms_ without a lock.
XSelection::XSelection(xcb_connection_t* connection, uint32_t window, const Atoms& atoms)
    : connection_(connection), window_(window), atoms_(atoms) {
    // A ChangeProperty request's header takes 24 bytes.
    maxBytes_ = static_cast<size_t>(xcb_get_maximum_request_length(connection_)) * 4 - 32;
    xcb_flush(connection_);
    server_ = std::thread(&XSelection::serve, this);
}

// The message to our own window wakes the thread out of xcb_wait_for_event. The join must come
// before the disconnect, which frees the connection the thread uses.
XSelection::~XSelection() {
    xcb_client_message_event_t stop{};
    stop.response_type = XCB_CLIENT_MESSAGE;
    stop.format = 32;
    stop.window = window_;
    stop.type = atoms_.stop;
    sendEvent(connection_, window_, stop);  // nothing when the connection has failed: the thread has ended then
    server_.join();
    xcb_disconnect(connection_);
}

bool XSelection::usable() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !broken_;
}

bool XSelection::own(const std::wstring& text) {
    {
        // The text is stored first: another client may ask for it as soon as the server grants the
        // selection.
        std::lock_guard<std::mutex> lock(mutex_);
        text_ = toUtf8(text);
        hasText_ = true;
    }
    xcb_set_selection_owner(connection_, window_, atoms_.clipboard, XCB_CURRENT_TIME);
    // The request itself reports no result, so the server is asked who owns the selection now;
    // waiting for that reply also flushes the request.
    return stillOwner();
}

void XSelection::disown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hasText_ = false;
        text_.clear();
    }
    // A request at the current time would also take the selection from a new owner.
    if (stillOwner()) xcb_set_selection_owner(connection_, XCB_NONE, atoms_.clipboard, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

bool XSelection::stillOwner() {
    Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, atoms_.clipboard), nullptr));
    return reply && reply->owner == window_;
}

XSelection::Read XSelection::read(std::wstring& text) {
    if (!usable()) return Read::kBroken;
    // Asked each time: another client may have taken the selection a moment ago.
    if (stillOwner()) {
        std::lock_guard<std::mutex> lock(mutex_);
        text = fromUtf8(text_);
        return Read::kText;
    }
    // STRING comes second because it loses what Latin-1 lacks. Only an answered refusal leads on
    // to it: a silent owner costs one wait of 1000 ms, not two.
    for (Atom target : {atoms_.utf8, atoms_.string}) {
        bool refused = false;
        const Read result = convert(target, text, refused);
        if (result != Read::kNoText || !refused) return result;
    }
    return Read::kNoText;
}

XSelection::Read XSelection::convert(Atom target, std::wstring& text, bool& refused) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Must precede the request: left set, an old answer would pass for the new one, and
        // cleared later, it could wipe out an answer already received.
        replyReady_ = false;
    }
    xcb_convert_selection(connection_, window_, atoms_.clipboard, target, atoms_.property, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    Atom property = XCB_ATOM_NONE;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The target is compared because a late answer to an earlier conversion that timed out may
        // arrive during this wait.
        const bool answered = replied_.wait_for(lock, kAnswerWait,
                                                [&] { return broken_ || (replyReady_ && replyTarget_ == target); });
        if (broken_) return Read::kBroken;
        if (!answered) return Read::kNoText;
        property = replyProperty_;
    }
    // From here on the owner has answered, so a kNoText lets read() try the next target.
    refused = true;
    if (property == XCB_ATOM_NONE) return Read::kNoText;
    // Deletes the property once it is read to its end, and takes at most 262144 * 4 = 1048576
    // bytes.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 1, window_, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kReadLongs),
        nullptr));
    // Answers in pieces (INCR) are not read: the game's texts are short.
    if (!reply || reply->type == atoms_.incr || reply->format != 8) return usable() ? Read::kNoText : Read::kBroken;
    const std::string bytes(static_cast<const char*>(xcb_get_property_value(reply.get())),
                            static_cast<size_t>(xcb_get_property_value_length(reply.get())));
    // The type the owner gave decides the decoding, not the target asked for.
    text = reply->type == atoms_.string ? fromNarrow(bytes) : fromUtf8(bytes);
    return Read::kText;
}

void XSelection::serve() {
    for (;;) {
        Reply<xcb_generic_event_t> event(xcb_wait_for_event(connection_));
        // Null means the connection has failed. Waking convert() here spares it the rest of its
        // wait.
        if (!event) {
            std::lock_guard<std::mutex> lock(mutex_);
            broken_ = true;
            replied_.notify_all();
            return;
        }
        // The top bit marks events sent by a client with SendEvent, as selection answers are: 0x9F
        // & 0x7F = 31, SelectionNotify.
        switch (event->response_type & 0x7F) {
        case XCB_SELECTION_REQUEST: answer(event.get()); break;
        case XCB_SELECTION_NOTIFY: {
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (notify->requestor != window_ || notify->selection != atoms_.clipboard) break;
            std::lock_guard<std::mutex> lock(mutex_);
            replyReady_ = true;
            replyTarget_ = notify->target;
            replyProperty_ = notify->property;
            replied_.notify_all();
            break;
        }
        case XCB_CLIENT_MESSAGE:
            if (reinterpret_cast<const xcb_client_message_event_t*>(event.get())->type == atoms_.stop) return;
            break;
        default: break;  // errors of answers to requestors that left, among others
        }
    }
}

// Refusals are sent too, because the requestor waits for a notify. The property is written before
// the event goes out, since the requestor reads it on receiving the event.
void XSelection::answer(const void* event) {
    const auto* request = static_cast<const xcb_selection_request_event_t*>(event);
    // Clients older than the conventions name no property: the target is used.
    const Atom property = request->property != XCB_ATOM_NONE ? request->property : request->target;
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request->time;
    notify.requestor = request->requestor;
    notify.selection = request->selection;
    notify.target = request->target;
    notify.property = XCB_ATOM_NONE;  // refused
    if (request->selection == atoms_.clipboard && writeAnswer(request->requestor, property, request->target))
        notify.property = property;
    sendEvent(connection_, request->requestor, notify);
}

// False makes answer() refuse, and the requestor's property is then left untouched.
bool XSelection::writeAnswer(uint32_t requestor, Atom property, Atom target) {
    std::string text;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!hasText_) return false;
        // A copy, so that converting and sending run without the lock.
        text = text_;
    }
    if (target == atoms_.targets) {
        const Atom targets[] = {atoms_.targets, atoms_.utf8, atoms_.string};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32, 3, targets);
        return true;
    }
    // The length is checked after this conversion, which can shrink the text: é takes two bytes in
    // UTF-8, one in Latin-1.
    if (target == atoms_.string)
        text = toLatin1(fromUtf8(text));
    else if (target != atoms_.utf8)
        return false;
    // Too long for one request: answering in pieces (INCR) is left out.
    if (text.size() > maxBytes_) return false;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, requestor, property, target, 8,
                        static_cast<uint32_t>(text.size()), text.data());
    return true;
}

}  // namespace platform
