#pragma once
// XML documents: reading and writing through pugixml.
//
// Handles (Node, Element, ...) are non-owning views into the document of a
// File and stay valid while that File lives; a null handle tests false.
// Names and values are UTF-8.
//
// Reading text from outside is safe by construction:
// - no DTD is ever read: a document that carries a document type declaration
//   is refused, so no external entity is loaded and no entity is expanded
//   beyond the five predefined ones and character references;
// - a text longer than maxDocumentBytes, or whose elements nest deeper than
//   maxDepth, is refused; both limits are checked without recursion;
// - a text that is not UTF-8 (or holds a NUL byte) is refused.
// A refused or malformed text gives no root element.

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
}  // namespace pugi

namespace zol::xml {

/// Told of parse failures when the File's verbose level is 1 or more.
struct ErrorHandler {
  virtual ~ErrorHandler();
  virtual void error(std::string_view message, std::string_view fileName) = 0;
};
struct ParseHandler {
  virtual ~ParseHandler();
};
struct WriteHandler {
  virtual ~WriteHandler();
};

class const_NodeList;
class NodeList;
class Element;
class const_Element;

class const_Node {
public:
  const_Node() = default;
  explicit operator bool() const { return m_node != nullptr; }
  bool boNodeNameIs(std::string_view name) const;
  std::string getNodeName() const;
  /// Every child node (text and comments included), in document order.
  const_NodeList ChildNodesGet() const;
  const_Node NextSiblingGet() const;
  bool operator==(const_Node const& other) const { return m_node == other.m_node; }

protected:
  explicit const_Node(pugi::xml_node_struct* node) : m_node(node) {}
  pugi::xml_node_struct* m_node = nullptr;
  friend class const_NodeList;
  friend class NodeList;
  friend class const_Element;
  friend class File;
};

class Node : public const_Node {
public:
  Node() = default;
  /// Appends a child element of that name and gives it.
  Element ElementNodeAppend(std::string_view name);

protected:
  explicit Node(pugi::xml_node_struct* node) : const_Node(node) {}
  friend class NodeList;
};

class const_Attr {
public:
  /// The value, entities decoded.
  std::string getValue() const;

private:
  explicit const_Attr(pugi::xml_attribute_struct* attribute) : m_attribute(attribute) {}
  pugi::xml_attribute_struct* m_attribute;
  friend class const_Element;
};

class const_Element : public const_Node {
public:
  const_Element() = default;
  /// An element view of the node; no value for a node of another kind.
  static std::optional<const_Element> toWrapper(const_Node node);
  /// The attribute of that name; no value when the element has none.
  std::optional<const_Attr> AttributeNodeGet(std::string_view name) const;

protected:
  explicit const_Element(pugi::xml_node_struct* node) : const_Node(node) {}
  friend class Element;
};

class Element : public Node {
public:
  Element() = default;
  operator const_Element() const { return const_Element(m_node); }
  std::optional<const_Attr> AttributeNodeGet(std::string_view name) const {
    return const_Element(m_node).AttributeNodeGet(name);
  }
  /// Adds the attribute, or replaces the value of one of that name.
  /// Attributes are written in the order in which they were first set.
  void vAttributeSet(std::string_view name, std::string_view value);
  /// Every descendant element of exactly that name (not this one), in
  /// document order.
  NodeList ElementsByTagNameGet(std::string_view name) const;

private:
  explicit Element(pugi::xml_node_struct* node) : Node(node) {}
  friend class Node;
  friend class File;
};

class const_NodeList {
public:
  std::size_t iLengthGet() const { return m_nodes.size(); }
  /// Item i; a null handle beyond the end.
  const_Node ItemGet(std::size_t index) const;

protected:
  std::vector<pugi::xml_node_struct*> m_nodes;
  friend class const_Node;
  friend class Element;
};

class NodeList : public const_NodeList {
public:
  Node ItemGet(std::size_t index) const;
};

/// One XML document.
class File {
public:
  static constexpr std::size_t maxDocumentBytes = std::size_t(16) << 20;
  static constexpr std::size_t maxDepth = 256;

  /// The handler may be null. A verbose level of 1 or more passes parse
  /// failures to the handler; a validate level of 1 or more (and -1, the
  /// default) checks well-formedness only: nothing is ever validated against
  /// a DTD or schema.
  File(ErrorHandler* errorHandler, int verbose, int validate);
  ~File();
  File(File const&) = delete;
  File& operator=(File const&) = delete;

  /// Starts a new document whose root element has that name; no value when
  /// the name is no XML name. With `standalone` the declaration says so. An
  /// empty namespace text adds nothing.
  std::optional<Element> create(std::string_view rootName, std::string_view namespaceUri, bool standalone);
  /// Writes the document as UTF-8 (encoding 0) with LF line ends (line
  /// ending 0), indented by two blanks. False when the stream fails.
  bool save(std::ostream& stream, WriteHandler* handler, int encoding, int lineEnding) const;
  /// Reads a document; its root element, or no value when the text is not
  /// well-formed XML or breaks one of the limits above. `fileName` names the
  /// source in the messages given to the error handler.
  std::optional<Element> parse(std::istream& stream, std::string const& fileName, ParseHandler* handler);

private:
  void fail(std::string_view message, std::string const& fileName) const;

  struct Document;
  std::unique_ptr<Document> m_document;
  ErrorHandler* m_errorHandler;
  int m_verbose;
  int m_validate;
};

/// Whether the bytes are well-formed UTF-8 without NUL bytes, overlong forms
/// or surrogates.
bool isValidUtf8(std::string_view bytes);

}  // namespace zol::xml
