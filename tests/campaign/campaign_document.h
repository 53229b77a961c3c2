#pragma once
// A parser with both vocabularies over an archive pair built from the files a
// test writes, and its nodes found by id and kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "factory/kaXMLExtension.h"
#include "test_pictures.h"
#include "test_support.h"
#include "tree/xuiDocument.h"
#include "xml/xuiXMLParser.h"

namespace lum::campaign_test {

class CampaignDocument : public testing::Test {
protected:
    CampaignDocument() {
        registerGameVocabulary(parser_);
        testing_support::writeFile(source_.file("gfx/icon.png"), testing_support::solidPng(64, 48, 0xFF808080));
    }
    std::unique_ptr<xuiDocument> load(const std::string& xml) {
        testing_support::writeFile(source_.file("doc.xui"), xml);
        archive_ = std::make_unique<testing_support::MountedArchive>(source_.path());
        std::unique_ptr<xuiDocument> document = parser_.load(L"doc.xui");
        EXPECT_TRUE(document) << parser_.lastError();
        return document;
    }
    template <class T>
    T* find(const std::wstring& id, int kind) const {
        xuiNode* node = parser_.nodeCache().find(id);
        return node != nullptr && node->isKindOf(kind) ? dynamic_cast<T*>(node) : nullptr;
    }

    testing_support::TempDir source_;
    std::unique_ptr<testing_support::MountedArchive> archive_;
    xuiXMLParser parser_;
};

}  // namespace lum::campaign_test
