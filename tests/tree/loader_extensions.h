#pragma once
// Test vocabularies for the document loader: an engine-like extension (empty
// prefix) and a game-like one ("ka", based on the empty prefix). Every node
// they build counts itself alive in a probe, and every initNode call is
// logged as "prefix:pass:id", so tests see order, passes and leaks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support.h"
#include "xml/xmlAttributeList.h"
#include "tree/xuiContainer.h"
#include "tree/xuiDocument.h"
#include "tree/xuiGroup.h"
#include "render/xuiTexture.h"
#include "xml/xuiXMLExtension.h"
#include "xml/xuiXMLNodeCache.h"
#include "xml/xuiXMLParser.h"

namespace loader_test {

struct Probe {
    int live = 0;  // nodes alive
    std::vector<std::wstring> calls;
};

template <class Base>
class Counted : public Base {
public:
    template <class... Args>
    explicit Counted(Probe& probe, Args&&... args) : Base(std::forward<Args>(args)...), probe_(probe) {
        ++probe_.live;
    }
    ~Counted() override { --probe_.live; }
    void flagsChanged(int flags) override {
        ++flagsChangedCalls;
        Base::flagsChanged(flags);
    }
    int flagsChangedCalls = 0;

private:
    Probe& probe_;
};

// A game control: its own kind and its engine base's.
constexpr int kGameWidget = 150;
class GameWidget : public Counted<lum::xuiControl> {
public:
    explicit GameWidget(Probe& probe) : Counted(probe, kGameWidget) {}
    bool isKindOf(int kind) const override {
        return kind == kGameWidget || lum::engineIsKindOf(lum::kNodeControl, kind);
    }
};

// Logs each call. Attributes it acts on: "ref" (looked up in the cache,
// logged as "ref=<id of the node found>" or "ref=null"), "text" (logged in
// pass 1 as "text=<resolved value>"), "throw" (throws in that pass).
class LoggingExtension : public lum::xuiXMLExtension {
public:
    LoggingExtension(Probe& probe, std::wstring prefix, std::wstring basePrefix)
        : xuiXMLExtension(std::move(prefix), std::move(basePrefix)), probe_(probe) {}

    void initNode(lum::xuiNode*, lum::xuiNode* node, const lum::xmlAttributeList& attributes,
                  lum::xuiXMLNodeCache& cache, int pass) override {
        std::wstring tag = prefix() + L":" + std::to_wstring(pass) + L":";
        probe_.calls.push_back(tag + node->getName());
        if (attributes.has(L"ref")) {
            lum::xuiNode* found = cache.find(attributes.get(L"ref"));
            probe_.calls.push_back(tag + L"ref=" + (found ? found->getName() : std::wstring(L"null")));
        }
        if (pass == 1 && attributes.has(L"text")) probe_.calls.push_back(tag + L"text=" + attributes.get(L"text"));
        if (attributes.getInt(L"throw", -1) == pass) throw std::runtime_error("reader failed");
    }

protected:
    Probe& probe_;
};

class EngineExtension : public LoggingExtension {
public:
    explicit EngineExtension(Probe& probe) : LoggingExtension(probe, L"", L"") {}

    std::unique_ptr<lum::xuiNode> createNode(const std::wstring& name) override {
        if (name == L"xui") return std::make_unique<Counted<lum::xuiDocument>>(probe_);
        if (name == L"container") return std::make_unique<Counted<lum::xuiContainer>>(probe_);
        if (name == L"group") return std::make_unique<Counted<lum::xuiGroup>>(probe_);
        if (name == L"control") return std::make_unique<Counted<lum::xuiControl>>(probe_);
        if (name == L"button") return std::make_unique<Counted<lum::xuiControl>>(probe_, lum::kNodeButton);
        if (name == L"label") return std::make_unique<Counted<lum::xuiControl>>(probe_, lum::kNodeLabel);
        if (name == L"texture") return std::make_unique<Counted<lum::xuiTexture>>(probe_);
        return nullptr;
    }
};

class GameExtension : public LoggingExtension {
public:
    explicit GameExtension(Probe& probe) : LoggingExtension(probe, L"ka", L"") {}

    std::unique_ptr<lum::xuiNode> createNode(const std::wstring& name) override {
        if (name == L"widget") return std::make_unique<GameWidget>(probe_);
        if (name == L"container") return std::make_unique<Counted<lum::xuiContainer>>(probe_);
        return nullptr;
    }
};

inline std::unique_ptr<lum::xuiXMLParser> makeParser(Probe& probe) {
    auto parser = std::make_unique<lum::xuiXMLParser>();
    parser->registerExtension(std::make_unique<EngineExtension>(probe));
    parser->registerExtension(std::make_unique<GameExtension>(probe));
    return parser;
}

// Documents come from a real archive pair built with the packer.
class LoaderTest : public ::testing::Test {
protected:
    void mount(const std::map<std::string, std::string>& files) {
        for (const auto& [name, bytes] : files) testing_support::writeFile(source_.file(name), bytes);
        archive_.reset();
        archive_ = std::make_unique<testing_support::MountedArchive>(source_.path());
    }
    // One document, "doc.xui", in its own archive.
    std::unique_ptr<lum::xuiDocument> loadText(const std::string& xml) {
        mount({{"doc.xui", xml}});
        return parser_->load(L"doc.xui");
    }

    Probe probe_;
    std::unique_ptr<lum::xuiXMLParser> parser_ = makeParser(probe_);
    testing_support::TempDir source_;
    std::unique_ptr<testing_support::MountedArchive> archive_;
};

}  // namespace loader_test
