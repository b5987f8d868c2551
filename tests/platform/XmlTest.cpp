// The XML layer: documents written in the agreed form, read back through the
// handle types, and outside texts refused when they carry a document type
// declaration, are not UTF-8, or pass the size and depth limits.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "zol/Xml/Xml.h"

using zol::xml::File;

namespace {

// Keeps every message as "fileName: message", so a test can check whether a parse reported
// anything. The text is copied into owned strings because a view need not outlive the call.
struct Recorder : zol::xml::ErrorHandler {
  std::vector<std::string> messages;
  void error(std::string_view message, std::string_view fileName) override {
    messages.push_back(std::string(fileName) + ": " + std::string(message));
  }
};

// The stream ends with this call while the File stays with the caller, so tests use the returned
// element after its input is gone.
std::optional<zol::xml::Element> parse(File& file, std::string const& text) {
  std::istringstream in(text);
  return file.parse(in, "test.xml", nullptr);
}

// Opens all elements before closing any, so the nesting equals `depth`: 2 gives "<a><a></a></a>".
std::string nested(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += "<a>";
  for (std::size_t i = 0; i < depth; ++i) text += "</a>";
  return text;
}

}  // namespace

TEST(Xml, WritesTheAgreedForm) {
  File file(nullptr, -1, -1);
  auto root = file.create("Root", "", true);
  ASSERT_TRUE(root);
  auto item = root->ElementNodeAppend("Item");
  item.vAttributeSet("b", "1");
  item.vAttributeSet("a", "<&\"'>");
  // The second set of b changes its value but keeps its place, so the output has b="2" ahead of a.
  item.vAttributeSet("b", "2");  // replaced in place
  root->ElementNodeAppend("Empty");
  // Both refused names must leave the document untouched: the saved text below still has Root with
  // just Item and Empty.
  EXPECT_FALSE(root->ElementNodeAppend("no spaces"));
  EXPECT_FALSE(file.create("1st", "", true));
  std::ostringstream out;
  ASSERT_TRUE(file.save(out, nullptr, 0, 0));
  EXPECT_EQ(out.str(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Root>\n"
            "  <Item b=\"2\" a=\"&lt;&amp;&quot;'>\" />\n"
            "  <Empty />\n"
            "</Root>\n");

  // Reads the saved text back through a second File, so the escaped attribute must return as the
  // original characters.
  File reader(nullptr, 4, 1);
  auto const read = parse(reader, out.str());
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->boNodeNameIs("Root"));
  auto const items = read->ElementsByTagNameGet("Item");
  ASSERT_EQ(items.iLengthGet(), 1u);
  auto const element = zol::xml::const_Element::toWrapper(items.ItemGet(0));
  ASSERT_TRUE(element);
  EXPECT_EQ(element->AttributeNodeGet("a")->getValue(), "<&\"'>");
  EXPECT_FALSE(element->AttributeNodeGet("c"));
  EXPECT_FALSE(items.ItemGet(1));
}

TEST(Xml, NavigationInDocumentOrder) {
  File file(nullptr, 4, 1);
  // The n values number the x elements in document order, with 2 nested inside 1; a level-by-level
  // walk would give 1, 3, 2.
  auto const root = parse(file, "<r><x n='1'><x n='2'/></x>text<!-- c --><y><x n='3'/></y></r>");
  ASSERT_TRUE(root);
  auto const all = root->ElementsByTagNameGet("x");
  ASSERT_EQ(all.iLengthGet(), 3u);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(zol::xml::const_Element::toWrapper(all.ItemGet(i))->AttributeNodeGet("n")->getValue(),
              std::to_string(i + 1));
  EXPECT_EQ(root->ElementsByTagNameGet("r").iLengthGet(), 0u);  // not the element itself

  std::vector<std::string> kinds;
  auto const children = root->ChildNodesGet();
  EXPECT_EQ(children.iLengthGet(), 4u);  // element, text, comment, element
  // The walk ends when the handle after the last sibling tests false. Nodes that don't convert to
  // an element are recorded as "-".
  for (auto node = children.ItemGet(0); node; node = node.NextSiblingGet())
    kinds.push_back(zol::xml::const_Element::toWrapper(node) ? node.getNodeName() : "-");
  EXPECT_EQ(kinds, (std::vector<std::string>{"x", "-", "-", "y"}));
}

TEST(Xml, LimitsAndRefusals) {
  struct Case {
    char const* name;
    std::string text;
    bool read;
  };
  // The two tags take 3 + 4 = 7 bytes, so the padding brings the text to exactly maxDocumentBytes.
  std::string const atLimit = "<r>" + std::string(File::maxDocumentBytes - 7, ' ') + "</r>";
  // The NUL case passes its length, 11, because a string built from the bare literal would stop at
  // the NUL. The overlong bytes C0 AF would decode to "/", and ED A0 80 to U+D800.
  std::vector<Case> const cases{
      {"depth at the limit", nested(File::maxDepth), true},
      {"one deeper", nested(File::maxDepth + 1), false},
      {"size at the limit", atLimit, true},
      {"one byte more", atLimit + " ", false},
      {"document type", "<!DOCTYPE r><r/>", false},
      {"internal entity", "<!DOCTYPE r [<!ENTITY e \"x\">]><r a='&e;'/>", false},
      {"UTF-8 text", "<r a='\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80'/>", true},
      {"lone continuation byte", "<r a='\x80'/>", false},
      {"overlong form", "<r a='\xc0\xaf'/>", false},
      {"surrogate", "<r a='\xed\xa0\x80'/>", false},
      {"cut sequence", "<r a='\xe2\x82'/>", false},
      {"NUL byte", std::string("<r a='x\0'/>", 11), false},
      {"unclosed", "<r><a></r>", false},
      {"no root", "<!-- nothing -->", false},
      {"second root", "<r/><s/>", false},
  };
  for (auto const& c : cases) {
    Recorder recorder;
    File file(&recorder, 4, 1);
    EXPECT_EQ(static_cast<bool>(parse(file, c.text)), c.read) << c.name;
    // An accepted text must report nothing, and a refused one at least one message. The recorder
    // is new for each case, so no earlier message counts.
    EXPECT_EQ(recorder.messages.empty(), c.read) << c.name;
  }
}

TEST(Xml, NoMessagesWhenQuiet) {
  Recorder recorder;
  File file(&recorder, 0, 1);
  // The unclosed element is still refused with 0 as the second constructor argument; only the
  // reporting stops.
  EXPECT_FALSE(parse(file, "<r>"));
  EXPECT_TRUE(recorder.messages.empty());
}
