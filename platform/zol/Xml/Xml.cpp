#include "zol/Xml/Xml.h"

#include <pugixml.hpp>

#include <cstdint>
#include <istream>
#include <ostream>
#include <utility>

namespace zol::xml {

ErrorHandler::~ErrorHandler() = default;
ParseHandler::~ParseHandler() = default;
WriteHandler::~WriteHandler() = default;

namespace {

pugi::xml_node wrap(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

// XML names: a letter, '_' or ':' (or any non-ASCII byte) first, then also
// digits, '-' and '.'. Enough to refuse texts that would break the document.
bool isXmlName(std::string_view name) {
  if (name.empty()) return false;
  auto const isStart = [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
  };
  if (!isStart(static_cast<unsigned char>(name.front()))) return false;
  for (char const ch : name) {
    auto const c = static_cast<unsigned char>(ch);
    if (!isStart(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
  }
  return isValidUtf8(name);
}

// Reads at most `limit` bytes; no value when the stream holds more.
std::optional<std::string> readCapped(std::istream& stream, std::size_t limit) {
  std::string text;
  char buffer[64 * 1024];
  while (stream) {
    stream.read(buffer, sizeof buffer);
    auto const count = static_cast<std::size_t>(stream.gcount());
    if (count == 0) break;
    if (text.size() + count > limit) return std::nullopt;
    text.append(buffer, count);
  }
  return text;
}

// The deepest nesting of elements below the document, counted without
// recursion; stops counting once it passes `limit`.
std::size_t elementDepth(pugi::xml_node document, std::size_t limit) {
  std::size_t depth = 0, deepest = 0;
  pugi::xml_node node = document.first_child();
  while (node) {
    if (node.type() == pugi::node_element) {
      std::size_t const level = depth + 1;
      if (level > deepest) deepest = level;
      if (deepest > limit) return deepest;
    }
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    while (node && !node.next_sibling()) {
      node = node.parent();
      if (node == document) return deepest;
      --depth;
    }
    if (node) node = node.next_sibling();
  }
  return deepest;
}

// The characters a document may hold, also through a character reference.
bool isXmlChar(std::uint32_t code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

int digitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether every character reference ("&#65;", "&#x41;") in a text, as the
// parser decodes it, names a character that a document may hold. The parser
// decodes references into the text it hands on, so "&#0;" would end a name
// early and "&#xD800;" would become a byte sequence that no UTF-8 reader
// takes. Text that is no complete reference stays plain text for the parser
// too.
bool characterReferencesAllowed(std::string_view text) {
  std::size_t const n = text.size();
  std::size_t i = 0;
  while (i < n) {
    if (text[i] != '&' || i + 1 >= n || text[i + 1] != '#') {
      ++i;
      continue;
    }
    std::size_t j = i + 2;
    bool const hex = j < n && text[j] == 'x';
    if (hex) ++j;
    std::uint32_t code = 0;
    bool digits = false, tooLarge = false;
    for (int digit; j < n && (digit = digitValue(text[j], hex)) >= 0; ++j) {
      digits = true;
      if (code > 0x10FFFF) tooLarge = true;  // stays above every character; no overflow
      else code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    if (digits && j < n && text[j] == ';' && (tooLarge || !isXmlChar(code))) return false;
    i = j;
  }
  return true;
}

// The node after `node` in document order below `top`; null after the last.
pugi::xml_node nextInDocument(pugi::xml_node node, pugi::xml_node top) {
  if (node.first_child()) return node.first_child();
  while (node && node != top && !node.next_sibling()) node = node.parent();
  return node && node != top ? node.next_sibling() : pugi::xml_node();
}

// Judges the references of a document read with references left as they
// stand, in exactly the texts the parser decodes them in: attribute values
// and character data. Comments, CDATA sections, processing instructions and
// the document type hold none, and markup-like text inside an attribute
// value is only text.
bool decodedReferencesAllowed(pugi::xml_document const& undecoded) {
  for (pugi::xml_node node = undecoded.first_child(); node; node = nextInDocument(node, undecoded)) {
    if (node.type() == pugi::node_pcdata && !characterReferencesAllowed(node.value())) return false;
    if (node.type() != pugi::node_element) continue;
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
      if (!characterReferencesAllowed(attribute.value())) return false;
  }
  return true;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  std::size_t const n = bytes.size();
  while (i < n) {
    auto const c = static_cast<unsigned char>(bytes[i]);
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    std::uint32_t code;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    if (n - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      auto const next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

// ---- nodes

bool const_Node::boNodeNameIs(std::string_view name) const {
  return m_node && std::string_view(wrap(m_node).name()) == name;
}

std::string const_Node::getNodeName() const { return m_node ? std::string(wrap(m_node).name()) : std::string(); }

const_NodeList const_Node::ChildNodesGet() const {
  const_NodeList list;
  if (m_node)
    for (pugi::xml_node child = wrap(m_node).first_child(); child; child = child.next_sibling())
      list.m_nodes.push_back(child.internal_object());
  return list;
}

const_Node const_Node::NextSiblingGet() const {
  return m_node ? const_Node(wrap(m_node).next_sibling().internal_object()) : const_Node();
}

Element Node::ElementNodeAppend(std::string_view name) {
  if (!m_node || !isXmlName(name)) return Element();
  pugi::xml_node child = wrap(m_node).append_child(pugi::node_element);
  child.set_name(std::string(name).c_str());
  return Element(child.internal_object());
}

std::string const_Attr::getValue() const { return pugi::xml_attribute(m_attribute).value(); }

std::optional<const_Element> const_Element::toWrapper(const_Node node) {
  if (!node.m_node || wrap(node.m_node).type() != pugi::node_element) return std::nullopt;
  return const_Element(node.m_node);
}

std::optional<const_Attr> const_Element::AttributeNodeGet(std::string_view name) const {
  if (!m_node) return std::nullopt;
  for (pugi::xml_attribute attribute = wrap(m_node).first_attribute(); attribute;
       attribute = attribute.next_attribute())
    if (std::string_view(attribute.name()) == name) return const_Attr(attribute.internal_object());
  return std::nullopt;
}

void Element::vAttributeSet(std::string_view name, std::string_view value) {
  if (!m_node || !isXmlName(name)) return;
  pugi::xml_node node = wrap(m_node);
  std::string const key(name);
  pugi::xml_attribute attribute = node.attribute(key.c_str());
  if (!attribute) attribute = node.append_attribute(key.c_str());
  attribute.set_value(std::string(value).c_str());
}

NodeList Element::ElementsByTagNameGet(std::string_view name) const {
  NodeList list;
  if (!m_node) return list;
  pugi::xml_node const top = wrap(m_node);
  pugi::xml_node node = top.first_child();
  while (node) {
    if (node.type() == pugi::node_element && std::string_view(node.name()) == name)
      list.m_nodes.push_back(node.internal_object());
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != top && !node.next_sibling()) node = node.parent();
    if (node == top) break;
    node = node.next_sibling();
  }
  return list;
}

const_Node const_NodeList::ItemGet(std::size_t index) const {
  return index < m_nodes.size() ? const_Node(m_nodes[index]) : const_Node();
}

Node NodeList::ItemGet(std::size_t index) const { return index < m_nodes.size() ? Node(m_nodes[index]) : Node(); }

// ---- file

struct File::Document {
  pugi::xml_document document;
};

File::File(ErrorHandler* errorHandler, int verbose, int validate)
    : m_document(std::make_unique<Document>()),
      m_errorHandler(errorHandler),
      m_verbose(verbose),
      m_validate(validate) {}

File::~File() = default;

void File::fail(std::string_view message, std::string const& fileName) const {
  if (m_errorHandler && m_verbose >= 1) m_errorHandler->error(message, fileName);
}

std::optional<Element> File::create(std::string_view rootName, std::string_view namespaceUri, bool standalone) {
  if (!isXmlName(rootName)) return std::nullopt;
  m_document->document.reset();
  pugi::xml_node declaration = m_document->document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  if (standalone) declaration.append_attribute("standalone") = "yes";
  pugi::xml_node root = m_document->document.append_child(pugi::node_element);
  root.set_name(std::string(rootName).c_str());
  if (!namespaceUri.empty()) root.append_attribute("xmlns") = std::string(namespaceUri).c_str();
  return Element(root.internal_object());
}

bool File::save(std::ostream& stream, WriteHandler*, int, int) const {
  if (!stream) return false;
  m_document->document.save(stream, "  ", pugi::format_indent, pugi::encoding_utf8);
  stream.flush();
  return static_cast<bool>(stream);
}

std::optional<Element> File::parse(std::istream& stream, std::string const& fileName, ParseHandler*) {
  m_document->document.reset();
  auto const text = readCapped(stream, maxDocumentBytes);
  if (!text) {
    fail("Document larger than the limit", fileName);
    return std::nullopt;
  }
  if (!isValidUtf8(*text)) {
    fail("Document is not UTF-8", fileName);
    return std::nullopt;
  }
  // The document type declaration is parsed only to be refused below; with
  // it, entity references other than the predefined ones stay plain text.
  unsigned const options = pugi::parse_default | pugi::parse_comments | pugi::parse_doctype;
  // Read once with references left undecoded, to judge each one where the
  // parser would decode it, then read for use.
  pugi::xml_parse_result result = m_document->document.load_buffer(text->data(), text->size(),
                                                                    options & ~pugi::parse_escapes, pugi::encoding_utf8);
  if (result) {
    if (!decodedReferencesAllowed(m_document->document)) {
      fail("Character reference to a character that XML does not allow", fileName);
      m_document->document.reset();
      return std::nullopt;
    }
    result = m_document->document.load_buffer(text->data(), text->size(), options, pugi::encoding_utf8);
  }
  if (!result) {
    fail(std::string("Malformed XML: ") + result.description(), fileName);
    m_document->document.reset();
    return std::nullopt;
  }
  pugi::xml_node root;
  for (pugi::xml_node child = m_document->document.first_child(); child; child = child.next_sibling()) {
    switch (child.type()) {
      case pugi::node_doctype:
        fail("Document type declarations are not read", fileName);
        m_document->document.reset();
        return std::nullopt;
      case pugi::node_element:
        if (root) {
          fail("More than one root element", fileName);
          m_document->document.reset();
          return std::nullopt;
        }
        root = child;
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        fail("Text outside the root element", fileName);
        m_document->document.reset();
        return std::nullopt;
      default:
        break;
    }
  }
  if (!root) {
    fail("No root element", fileName);
    return std::nullopt;
  }
  if (elementDepth(m_document->document, maxDepth) > maxDepth) {
    fail("Elements nested deeper than the limit", fileName);
    m_document->document.reset();
    return std::nullopt;
  }
  return Element(root.internal_object());
}

}  // namespace zol::xml
