/*
 * Runs each test's XML through the real parser from a mounted archive instead of from loose files.
 * Files go into source_ first, mount() then makes the archive from that folder, so whatever a
 * document refers to has to be written before load(), which mounts by itself.
 */
#pragma once
// A parser with both vocabularies over an archive pair built from the files
// a test writes, and its nodes found by id and kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "factory/kaXMLExtension.h"
#include "test_pictures.h"
#include "test_support.h"
#include "tree/xuiDocument.h"
#include "xml/xuiXMLParser.h"

namespace lum::shell_test {

class GameDocument : public testing::Test {
protected:
    GameDocument() {
        registerGameVocabulary(parser_);
        testing_support::writeFile(source_.file("gfx/tile.png"), testing_support::solidPng(32, 32, 0xFF808080));
        testing_support::writeFile(source_.file("gfx/still.png"), testing_support::solidPng(32, 32, 0xFFC03020));
    }
    void mount() { archive_ = std::make_unique<testing_support::MountedArchive>(source_.path()); }
    void write(const std::string& name, const std::string& xml) { testing_support::writeFile(source_.file(name), xml); }
    std::unique_ptr<xuiDocument> load(const std::string& xml) {
        write("doc.xui", xml);
        mount();
        return parser_.load(L"doc.xui");
    }
    template <class T>
    T* find(const wchar_t* id, int kind) const {
        // An unknown id, a node of another kind and a failed cast all give null, so a test can
        // assert on the result directly.
        xuiNode* node = parser_.nodeCache().find(id);
        return node != nullptr && node->isKindOf(kind) ? dynamic_cast<T*>(node) : nullptr;
    }

    testing_support::TempDir source_;
    // Members are destroyed bottom up: the parser first, then the mount, then the folder behind
    // it.
    std::unique_ptr<testing_support::MountedArchive> archive_;
    xuiXMLParser parser_;
};

}  // namespace lum::shell_test
