#pragma once
// A parser with both vocabularies over an archive pair holding a few files
// copied from the sample content; a test loads its elements after the
// resources that point at those files, and finds its nodes by id.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "factory/kaXMLExtension.h"
#include "game_harness.h"
#include "test_support.h"
#include "tree/xuiDocument.h"
#include "xml/xuiXMLParser.h"

namespace testing_support {

class SampleFileDocument : public ::testing::Test {
protected:
    SampleFileDocument(std::initializer_list<const char*> files, std::string resources)
        : resources_(std::move(resources)) {
        for (const char* name : files) {
            std::filesystem::create_directories(std::filesystem::path(source_.file(name)).parent_path());
            std::filesystem::copy_file(sampleContentFolder() + "/" + name, source_.file(name));
        }
        lum::registerGameVocabulary(parser_);
    }
    void load(const std::string& body) {
        writeFile(source_.file("doc.xui"), "<xui>" + resources_ + body + "</xui>");
        archive_ = std::make_unique<MountedArchive>(source_.path());
        document_ = parser_.load(L"doc.xui");
        ASSERT_NE(document_, nullptr);
    }
    template <class T>
    T* find(const wchar_t* id) {
        return dynamic_cast<T*>(parser_.nodeCache().find(id));
    }
    const void* node(const wchar_t* id) { return parser_.nodeCache().find(id); }

private:
    std::string resources_;
    TempDir source_;
    std::unique_ptr<MountedArchive> archive_;
    lum::xuiXMLParser parser_;
    std::unique_ptr<lum::xuiDocument> document_;
};

}  // namespace testing_support
