/*
 * Defaults for an extension that overrides nothing: it knows no element, reads no attributes and
 * reports kind 0.
 */
#include "xml/xuiXMLExtension.h"

#include "tree/xuiNode.h"

namespace lum {

std::unique_ptr<xuiNode> xuiXMLExtension::createNode(const std::wstring&) { return nullptr; }

void xuiXMLExtension::initNode(xuiNode*, xuiNode*, const xmlAttributeList&, xuiXMLNodeCache&, int) {}

int xuiXMLExtension::getTypeId(const std::wstring&, const std::wstring&) { return 0; }

}  // namespace lum
