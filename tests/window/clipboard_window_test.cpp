// The clipboard shared through a private X server, checked against a second
// X client written with Xlib: text copied here is read there as UTF8_STRING
// and STRING, text another client offers is pasted here, the in-process text
// takes over when the server goes away, and the new-player name field copies
// and pastes through it.
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../players/player_widget_stage.h"
#include "Clipboard.h"
#include "application/kaNodeKinds.h"
#include "widgets/kaEditBox.h"
#include "x_server.h"
// Last: Xlib's macros (None, Bool, Status) clash with the headers above.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

struct Answer {
    std::string type;
    std::string bytes;
};

// Waits for the display's next event for that window, up to a limit.
bool nextEvent(Display* display, Window window, int type, XEvent& event, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!XCheckTypedWindowEvent(display, window, type, &event)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{ConnectionNumber(display), POLLIN, 0};
        poll(&ready, 1, static_cast<int>(left.count()));
    }
    return true;
}

// A client of its own connection and window.
class XClient {
public:
    explicit XClient(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
        if (display_ == nullptr) return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        clipboard_ = atom("CLIPBOARD");
    }
    ~XClient() {
        if (display_ != nullptr) XCloseDisplay(display_);
    }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return display_ != nullptr; }
    Atom atom(const char* name) { return XInternAtom(display_, name, False); }
    std::string name(Atom a) {
        char* text = XGetAtomName(display_, a);
        std::string out = text != nullptr ? text : "";
        XFree(text);
        return out;
    }

    // What the clipboard's owner converts it to; none when it refuses.
    std::optional<Answer> read(const char* target) {
        const Atom property = atom("XCLIENT_PASTE");
        XConvertSelection(display_, clipboard_, atom(target), property, window_, CurrentTime);
        XFlush(display_);
        XEvent event;
        if (!nextEvent(display_, window_, SelectionNotify, event, 5s) || event.xselection.property == None)
            return std::nullopt;
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display_, window_, property, 0, 1 << 16, True, AnyPropertyType, &type, &format, &items,
                           &after, &data);
        Answer answer{name(type), std::string()};
        if (format == 8) answer.bytes.assign(reinterpret_cast<char*>(data), items);
        if (format == 32) {
            // Atoms come as longs on the client side.
            for (unsigned long i = 0; i < items; ++i)
                answer.bytes += name(static_cast<Atom>(reinterpret_cast<long*>(data)[i])) + " ";
        }
        XFree(data);
        return answer;
    }

    // Takes the clipboard offering bytes as one type, and answers requests
    // until stopped; a thread of its own then uses the connection.
    bool offer(const std::string& bytes, const char* type) {
        const Atom offered = atom(type);
        XSetSelectionOwner(display_, clipboard_, window_, CurrentTime);
        if (XGetSelectionOwner(display_, clipboard_) != window_) return false;
        server_ = std::thread([this, bytes, offered] { serve(bytes, offered); });
        return true;
    }
    void stop() {
        stopping_ = true;
        if (server_.joinable()) server_.join();
    }

private:
    void serve(const std::string& bytes, Atom offered) {
        while (!stopping_) {
            XEvent event;
            if (!nextEvent(display_, window_, SelectionRequest, event, 50ms)) continue;
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent notify{};
            notify.xselection.type = SelectionNotify;
            notify.xselection.requestor = request.requestor;
            notify.xselection.selection = request.selection;
            notify.xselection.target = request.target;
            notify.xselection.time = request.time;
            notify.xselection.property = None;
            if (request.target == offered) {
                XChangeProperty(display_, request.requestor, request.property, offered, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
                notify.xselection.property = request.property;
            }
            XSendEvent(display_, request.requestor, False, NoEventMask, &notify);
            XFlush(display_);
        }
    }

    Display* display_;
    Window window_ = None;
    Atom clipboard_ = None;
    std::atomic<bool> stopping_{false};
    std::thread server_;
};

// An owner that stops answering when the test ends, before it disconnects.
struct Offer {
    XClient& client;
    ~Offer() { client.stop(); }
};

// Starts a private X server at depth 24 and shares the clipboard through it.
void shareThroughPrivateServer(std::unique_ptr<testing_support::PrivateXServer>& server,
                               platform::Clipboard& clipboard) {
    server = std::make_unique<testing_support::PrivateXServer>(24);
    ASSERT_FALSE(server->display().empty()) << "Xvfb did not start: " << server->log();
    ASSERT_TRUE(clipboard.shareThroughDisplay(server->display().c_str()));
}

class ClipboardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing_support::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
        shareThroughPrivateServer(server_, clipboard_);
        ASSERT_TRUE(clipboard_.isShared());
    }
    std::wstring pasted() {
        std::wstring text = L"(nothing)";
        return clipboard_.getText(text) ? text : L"(no text)";
    }

    std::unique_ptr<testing_support::PrivateXServer> server_;
    platform::Clipboard clipboard_;
};

const std::wstring kWide = L"Gr\u00fc\u00dfe, \u4e2d\u6587 \u2713";
const std::string kUtf8 =
    "Gr\xc3\xbc\xc3\x9f"
    "e, \xe4\xb8\xad\xe6\x96\x87 \xe2\x9c\x93";

TEST_F(ClipboardWindowTest, CopiedTextIsReadByAnotherClientAsUtf8StringOrLatin1String) {
    XClient other(server_->display());
    ASSERT_TRUE(other.connected());
    clipboard_.setText(kWide);

    std::optional<Answer> utf8 = other.read("UTF8_STRING");
    ASSERT_TRUE(utf8.has_value());
    EXPECT_EQ(utf8->type, "UTF8_STRING");
    EXPECT_EQ(utf8->bytes, kUtf8);
    std::optional<Answer> latin1 = other.read("STRING");
    ASSERT_TRUE(latin1.has_value());
    EXPECT_EQ(latin1->type, "STRING");
    EXPECT_EQ(latin1->bytes,
              "Gr\xfc\xdf"
              "e, ?? ?")
        << "what Latin-1 cannot hold becomes '?'";
    std::optional<Answer> targets = other.read("TARGETS");
    ASSERT_TRUE(targets.has_value());
    EXPECT_EQ(targets->type, "ATOM");
    EXPECT_EQ(targets->bytes, "TARGETS UTF8_STRING STRING ");
    EXPECT_FALSE(other.read("image/png").has_value()) << "other targets are refused";
    EXPECT_EQ(pasted(), kWide) << "our own copy pastes back without asking the server";

    clipboard_.setText(L"again");
    utf8 = other.read("UTF8_STRING");
    ASSERT_TRUE(utf8.has_value());
    EXPECT_EQ(utf8->bytes, "again");

    clipboard_.clear();
    EXPECT_FALSE(other.read("UTF8_STRING").has_value()) << "a cleared clipboard owns no selection";
    EXPECT_EQ(pasted(), L"(no text)");
}

TEST_F(ClipboardWindowTest, TextAnotherClientOffersIsPastedInUtf8OrLatin1) {
    clipboard_.setText(L"ours");
    {
        XClient other(server_->display());
        ASSERT_TRUE(other.offer(kUtf8, "UTF8_STRING"));
        Offer offer{other};
        EXPECT_EQ(pasted(), kWide);
        EXPECT_EQ(pasted(), kWide) << "a second paste reads the same";
    }
    {
        XClient latin1(server_->display());
        ASSERT_TRUE(latin1.offer("caf\xe9 \xbd", "STRING"));
        Offer offer{latin1};
        EXPECT_EQ(pasted(), L"caf\u00e9 \u00bd") << "an owner without UTF8_STRING is read as STRING";
    }
    // Its owner has left: the display's clipboard is empty.
    EXPECT_EQ(pasted(), L"(no text)");

    // Copying takes the selection back, and the round trip goes on.
    clipboard_.setText(L"\u00c5ngstr\u00f6m");
    XClient reader(server_->display());
    std::optional<Answer> utf8 = reader.read("UTF8_STRING");
    ASSERT_TRUE(utf8.has_value());
    EXPECT_EQ(utf8->bytes, "\xc3\x85ngstr\xc3\xb6m");
}

TEST_F(ClipboardWindowTest, AnOwnerThatNeverAnswersGivesNoTextInsteadOfAHang) {
    clipboard_.setText(L"ours");
    XClient silent(server_->display());
    ASSERT_TRUE(silent.offer("x", "UTF8_STRING"));
    silent.stop();  // it keeps the selection but reads no more requests
    EXPECT_EQ(pasted(), L"(no text)");
    EXPECT_TRUE(clipboard_.isShared());
}

TEST_F(ClipboardWindowTest, WhenTheServerGoesAwayTheInProcessTextTakesOver) {
    clipboard_.setText(L"ours");
    {
        XClient other(server_->display());
        ASSERT_TRUE(other.offer("theirs", "UTF8_STRING"));
        Offer offer{other};
        EXPECT_EQ(pasted(), L"theirs");
    }
    server_.reset();
    EXPECT_EQ(pasted(), L"ours");
    EXPECT_FALSE(clipboard_.isShared());
    clipboard_.setText(L"later");
    EXPECT_EQ(pasted(), L"later");
}

// The new-player dialog's name field with the shared clipboard: Control+C
// there is read by the other client, and its text pastes back, the field
// keeping only the characters it takes.
class EditBoxOnTheDisplaysClipboard : public lum::players_test::PlayerWidgetStage {
protected:
    void SetUp() override {
        if (!testing_support::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
        shareThroughPrivateServer(server_, clipboard_);
        if (HasFatalFailure()) return;
        openWith("<ka:editbox id=\"name\" x=\"100\" y=\"100\" w=\"200\" h=\"24\" font=\"f\" caption=\"Ann\"/>");
        box_ = find<lum::kaEditBox>(L"name", lum::kKindEditBox);
        ASSERT_NE(box_, nullptr);
        box_->setClipboard(&clipboard_);
    }

    std::unique_ptr<testing_support::PrivateXServer> server_;
    platform::Clipboard clipboard_;
    lum::kaEditBox* box_ = nullptr;
};

TEST_F(EditBoxOnTheDisplaysClipboard, CopiesToAnotherClientAndPastesFromIt) {
    using namespace lum;
    key(kKeyHome);
    for (int i = 0; i < 3; ++i) key(kKeyRight, kModLeftShift | kModNumLock);
    key('c', kModLeftControl, 'c');
    XClient other(server_->display());
    std::optional<Answer> copied = other.read("UTF8_STRING");
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->bytes, "Ann");

    ASSERT_TRUE(other.offer("Zo\xc3\xab & {Bo}", "UTF8_STRING"));
    Offer offer{other};
    key(kKeyEnd);
    key('v', kModRightControl | kModCapsLock, 'v');
    EXPECT_EQ(box_->getText(), L"AnnZo & Bo") << "characters outside 32..122 are dropped";
}

}  // namespace
