/*
 * The property list is built as an XML tree in memory and then saved to a string. A dict is a flat
 * run of siblings in which each key element is followed directly by its value, so the order of the
 * append calls is part of the format. Frame entries come first, keyed by name, and the metadata
 * follows.
 */
#include "tools/artgen/lib/plist.h"

#include <pugixml.hpp>
#include <sstream>

namespace artgen {
namespace {

std::string point(int x, int y) {
    return "{" + std::to_string(x) + "," + std::to_string(y) + "}";
}

void addString(pugi::xml_node dict, const char* key, const std::string& value) {
    dict.append_child("key").text().set(key);
    dict.append_child("string").text().set(value.c_str());
}

}  // namespace

std::string writePlist(const std::vector<PlistFrame>& frames, const std::string& textureFileName, int width,
                       int height) {
    pugi::xml_document doc;
    // The declaration has to be the first node. pugixml adds a default one only when the document
    // has none.
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    auto plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    auto root = plist.append_child("dict");

    root.append_child("key").text().set("frames");
    auto framesDict = root.append_child("dict");
    for (const PlistFrame& f : frames) {
        framesDict.append_child("key").text().set(f.name.c_str());
        auto d = framesDict.append_child("dict");
        // A 30x30 frame at x 2, y 34 gives "{{2,34},{30,30}}".
        addString(d, "frame", "{" + point(f.rect.x, f.rect.y) + "," + point(f.rect.w, f.rect.h) + "}");
        // Frames are packed untrimmed, so the offset is zero and the source rectangle covers the
        // full source size.
        addString(d, "offset", point(0, 0));
        d.append_child("key").text().set("rotated");
        // A property list writes a boolean as an empty element, not as a string, so addString does
        // not fit here.
        d.append_child("false");
        addString(d, "sourceColorRect", "{" + point(0, 0) + "," + point(f.rect.w, f.rect.h) + "}");
        addString(d, "sourceSize", point(f.rect.w, f.rect.h));
    }

    root.append_child("key").text().set("metadata");
    auto meta = root.append_child("dict");
    meta.append_child("key").text().set("format");
    meta.append_child("integer").text().set(2);
    addString(meta, "realTextureFileName", textureFileName);
    addString(meta, "size", point(width, height));
    addString(meta, "textureFileName", textureFileName);

    std::ostringstream out;
    // The encoding here must match the one named in the declaration.
    doc.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace artgen
