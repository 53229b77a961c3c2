#pragma once
// The CLIPBOARD selection of an X display, over a connection and an unmapped
// window of our own (XCB: its errors come back as events, never through a
// process-wide handler, and one thread may wait for events while another
// sends requests). A thread of ours answers the other clients' requests while
// we own the selection; reads ask the owner for UTF8_STRING, then STRING.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct xcb_connection_t;

namespace platform {

class XSelection {
public:
    enum class Read { kText, kNoText, kBroken };

    // Null when the display cannot be reached.
    static std::unique_ptr<XSelection> open(const char* displayName);
    ~XSelection();
    XSelection(const XSelection&) = delete;
    XSelection& operator=(const XSelection&) = delete;

    // False once the connection has failed.
    bool usable() const;
    // Takes the selection with this text; false when the server did not give it to us.
    bool own(const std::wstring& text);
    // Gives the selection up when we hold it.
    void disown();
    // Our text while we hold the selection, else what its owner converts it to.
    // kNoText: no owner, a refusal, an unreadable answer or none in time.
    Read read(std::wstring& text);

private:
    using Atom = uint32_t;
    struct Atoms {
        Atom clipboard, utf8, string, targets, incr, property, stop;
    };

    XSelection(xcb_connection_t* connection, uint32_t window, const Atoms& atoms);
    void serve();
    void answer(const void* request);
    // refused: the owner answered without this target, another may do.
    Read convert(Atom target, std::wstring& text, bool& refused);
    bool writeAnswer(uint32_t requestor, Atom property, Atom target);
    bool stillOwner();

    xcb_connection_t* connection_;
    uint32_t window_;
    Atoms atoms_;
    // The largest property we write in one request.
    size_t maxBytes_;

    mutable std::mutex mutex_;
    std::condition_variable replied_;
    std::string text_;  // UTF-8, what we answer with
    bool hasText_ = false;
    bool broken_ = false;
    // The last SelectionNotify our conversions received.
    bool replyReady_ = false;
    Atom replyTarget_ = 0;
    Atom replyProperty_ = 0;
    std::thread server_;
};

}  // namespace platform
