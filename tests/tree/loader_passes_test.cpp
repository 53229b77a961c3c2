// The two passes and the init chain by prefix and base prefix.
#include "loader_extensions.h"

#include "xml/xmlStringTable.h"

using namespace lum;
using namespace loader_test;

namespace {

using Log = std::vector<std::wstring>;

// The base prefix is empty, so each ka element is logged by the engine extension first and by the
// game one after it, even though the game one built the node. The plain texture is logged by the
// engine extension alone. "@title" must arrive as the string table's text.
TEST_F(LoaderTest, GameElementsRunTheEngineChainFirstInBothPasses) {
    xmlStringTable table;
    table.set(L"title", L"Brindlemoor");
    parser_->setStringTable(&table);
    auto doc = loadText(
        "<xui id=\"doc\">"
        "<ka:widget id=\"w\" ref=\"c\" text=\"@title\"/>"
        "<ka:container id=\"c\" ref=\"w\"><texture id=\"t\"/></ka:container>"
        "</xui>");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->getChild(0)->isKindOf(kGameWidget));
    // Pass 0 finds only nodes built earlier, pass 1 every node; the unlinked
    // texture gets no pass 1.
    Log expected = {
        L":0:doc",
        L":0:w",
        L":0:ref=null",
        L"ka:0:w",
        L"ka:0:ref=null",
        L":0:c",
        L":0:ref=w",
        L"ka:0:c",
        L"ka:0:ref=w",
        L":0:t",
        L":1:doc",
        L":1:w",
        L":1:ref=c",
        L":1:text=Brindlemoor",
        L"ka:1:w",
        L"ka:1:ref=c",
        L"ka:1:text=Brindlemoor",
        L":1:c",
        L":1:ref=w",
        L"ka:1:c",
        L"ka:1:ref=w",
    };
    EXPECT_EQ(probe_.calls, expected);
}

// Pass 1 at the end of the inner document would put ":1:inner" before ":0:b" in the log. The inner
// control is already in the cache when "b" is read, so its ref is found in pass 0 across the
// document border.
TEST_F(LoaderTest, NestedDocumentsRunPassOneOnceAtTheOutermostEnd) {
    auto doc = loadText(
        "<xui id=\"outer\"><xui id=\"inner\"><control id=\"a\"/></xui><control id=\"b\" ref=\"a\"/></xui>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->getName(), L"outer");
    Log expected = {L":0:outer", L":0:inner", L":0:a", L":0:b", L":0:ref=a",
                    L":1:outer", L":1:inner", L":1:a", L":1:b", L":1:ref=a"};
    EXPECT_EQ(probe_.calls, expected);
}

// Builds a control for any name.
class AnyNameExtension : public LoggingExtension {
public:
    using LoggingExtension::LoggingExtension;
    // Ignoring the name lets the chain test use a made-up element "x" under every prefix.
    std::unique_ptr<xuiNode> createNode(const std::wstring&) override {
        return std::make_unique<Counted<xuiControl>>(probe_);
    }
};

// Covers a base that isn't registered, an extension based on itself, two based on each other, and
// a chain of three. For r1 the chain goes to r2 and stops on coming back to r1; the base runs
// first, so r2 is logged before r1.
TEST_F(LoaderTest, ChainsStopAtAMissingBaseAndNeverRunAnExtensionTwice) {
    parser_->registerExtension(std::make_unique<AnyNameExtension>(probe_, L"lone", L"absent"));
    parser_->registerExtension(std::make_unique<AnyNameExtension>(probe_, L"self", L"self"));
    parser_->registerExtension(std::make_unique<AnyNameExtension>(probe_, L"r1", L"r2"));
    parser_->registerExtension(std::make_unique<AnyNameExtension>(probe_, L"r2", L"r1"));
    parser_->registerExtension(std::make_unique<AnyNameExtension>(probe_, L"sub", L"ka"));
    auto doc = loadText("<xui><lone:x id=\"a\"/><self:x id=\"b\"/><r1:x id=\"c\"/><sub:x id=\"d\"/></xui>");
    ASSERT_TRUE(doc);
    // Entry 0 is the root's own call. The next seven are the rest of pass 0: one for a, one for b,
    // two for c and three for d.
    Log pass0(probe_.calls.begin() + 1, probe_.calls.begin() + 8);
    EXPECT_EQ(pass0, (Log{L"lone:0:a", L"self:0:b", L"r2:0:c", L"r1:0:c", L":0:d", L"ka:0:d", L"sub:0:d"}));
}

// The replacement has the same prefix but builds no nodes, so the widget is treated like an
// unknown element: it leaves no node, and its child goes to the document.
TEST_F(LoaderTest, ALaterExtensionReplacesTheOneOfItsPrefix) {
    parser_->registerExtension(std::make_unique<LoggingExtension>(probe_, L"ka", L""));  // creates nothing
    auto doc = loadText("<xui><ka:widget id=\"w\"><control id=\"inner\"/></ka:widget></xui>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(parser_->nodeCache().find(L"w"), nullptr);
    ASSERT_EQ(doc->getChildCount(), 1);
    EXPECT_EQ(doc->getChild(0)->getName(), L"inner");
}

}  // namespace
