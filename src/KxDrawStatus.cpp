/*
 * Decides which objects, classes and representations of a model are drawn, and which appear
 * transparent or as wireframe. Both answers come from lookups by key: a set of disabled keys and a
 * map from key to state, where a key is a class, a weak reference to a rooted object or a weak
 * reference to a geometric context. The setters change these containers first and notify listeners
 * afterwards, so a listener that queries back sees the new state. Serialization replaces the
 * references by GlobalIds, context attributes and class names, which are resolved against a given
 * model when read back.
 */
#include "KxDrawStatus.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Core/Kernel/KxObject.h"
#include "Core/Kernel/KxRoot.h"
#include "Core/Kernel/KxTypeObject.h"
#include "Core/Product Extension/KxOpeningElement.h"
#include "Core/Product Extension/KxRelSpaceBoundary.h"
#include "Core/Product Extension/KxRelSpaceBoundary1stLevel.h"
#include "Core/Product Extension/KxRelSpaceBoundary2ndLevel.h"
#include "Core/Product Extension/KxSpatialZone.h"
#include "Data.h"
#include "Domain/Structural Elements/KxVoidingFeature.h"
#include "KxDrawStatusReportTexts.h"
#include "KxFactory.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Resource/Representation/KxRepresentation.h"
#include "zol/Core/Id/Guid.h"
#include "zol/Core/String/StringCompare.h"
#include "zol/Xml/Xml.h"

namespace zol::kx {

using core::kernel::KxObject;
using core::kernel::KxRoot;
using resource::representation::KxGeometricRepresentationContext;
using resource::representation::KxGeometricRepresentationSubContext;
using resource::representation::KxRepresentation;

// ---- keys

template <typename T>
DrawStatus::WeakKey<T>::WeakKey(T const* object) {
  // A null pointer leaves the weak reference empty, and so does an object that no shared_ptr owns,
  // because weak_from_this then has nothing to refer to. Such a key counts as expired at once.
  if (object) m_object = static_cast<KxBase const*>(object)->weak_from_this();
}

template <typename T>
DrawStatus::WeakKey<T>::WeakKey(std::shared_ptr<T const> const& object) : m_object(object) {}

template <typename T>
std::shared_ptr<T const> DrawStatus::WeakKey<T>::lock() const {
  // The cast needs no check because both constructors accept only a T. The result is empty once
  // the object is gone, so callers must test it.
  return std::static_pointer_cast<T const>(m_object.lock());
}

// The member templates are defined in this source file, so other source files can link only
// against the instantiations listed here. A key for another class needs its own line.
template class DrawStatus::WeakKey<KxRoot>;
template class DrawStatus::WeakKey<KxGeometricRepresentationContext>;

namespace drawstatusdetail {

/// The geometric representation contexts and sub-contexts of a model, in model order.
std::vector<std::shared_ptr<KxGeometricRepresentationContext const>> geometricContextsOf(Data const& model) {
  return model.entitiesGet<KxGeometricRepresentationContext>(true);
}

}  // namespace drawstatusdetail

// ---- construction

DrawStatus::DrawStatus() : m_enabledChanged(this), m_representationStateChanged(this) {}

// Copies the keys and states but builds new notifiers bound to this object. Listeners of the
// source stay with the source and hear nothing from the copy.
DrawStatus::DrawStatus(DrawStatus const& other)
    : m_disabled(other.m_disabled),
      m_representationStates(other.m_representationStates),
      m_enabledChanged(this),
      m_representationStateChanged(this) {}

// The notifiers are not moved: they are constructed with the address of their owner, which differs
// for the new object.
DrawStatus::DrawStatus(DrawStatus&& other) noexcept
    : m_disabled(std::move(other.m_disabled)),
      m_representationStates(std::move(other.m_representationStates)),
      m_enabledChanged(this),
      m_representationStateChanged(this) {}

// Replaces keys and states without telling this object's listeners, which stay registered. Use
// assignAndNotify when they must learn about changed disabled keys.
DrawStatus& DrawStatus::operator=(DrawStatus const& other) {
  if (this != &other) {
    m_disabled = other.m_disabled;
    m_representationStates = other.m_representationStates;
  }
  return *this;
}

DrawStatus& DrawStatus::operator=(DrawStatus&& other) noexcept {
  // Without this test, moving an object onto itself could leave its containers empty.
  if (this != &other) {
    m_disabled = std::move(other.m_disabled);
    m_representationStates = std::move(other.m_representationStates);
  }
  return *this;
}

DrawStatus::~DrawStatus() = default;

// ---- drawing decisions

bool DrawStatus::shouldDraw(KxBase const& object) const {
  using namespace drawstatusdetail;
  // With nothing disabled the answer is known, and no keys need to be built for each object drawn.
  if (m_disabled.empty()) return true;
  // typeid yields the exact class of the object, so disabling a class does not cover the classes
  // derived from it.
  if (m_disabled.count(Key(std::type_index(typeid(object))))) return false;
  // Object keys exist only for rooted objects; anything else is decided by its class alone.
  if (!object.isOfClass<KxRoot>()) return true;
  if (m_disabled.count(Key(ObjectKey(static_cast<KxRoot const*>(&object))))) return false;
  if (object.isOfClass<KxObject>()) {
    // Disabling a type object hides every object that refers to it, even when neither the object
    // nor its class is disabled. An object without a type passes this step.
    auto const type = static_cast<KxObject const&>(object).typeBaseGet();
    if (type && m_disabled.count(Key(ObjectKey(static_cast<KxRoot const*>(type.get()))))) return false;
  }
  return true;
}

// A representation is judged by its context only, independently of the object that owns it.
bool DrawStatus::shouldDraw(KxRepresentation const& representation) const {
  using namespace drawstatusdetail;
  if (m_disabled.empty()) return true;
  auto const& context = representation.ContextOfItems();
  // Without a geometric context there is no key that could disable the representation, so it is
  // drawn.
  if (!context || !context->isOfClass<KxGeometricRepresentationContext>()) return true;
  // Only the context named by the representation is looked up. Disabling a parent context
  // therefore does not hide representations that name one of its sub-contexts.
  return !m_disabled.count(Key(ContextKey(static_cast<KxGeometricRepresentationContext const*>(context.get()))));
}

// ---- enabled keys

bool DrawStatus::isEnabled(Key const& key) const { return m_disabled.count(key) == 0; }

void DrawStatus::setEnabled(std::set<Key> const& keys, bool enable) {
  if (enable) {
    // Erasing a key that is not in the set does nothing, so enabling twice is harmless.
    for (auto const& key : keys) m_disabled.erase(key);
  } else {
    m_disabled.insert(keys.begin(), keys.end());
  }
  // Listeners receive all keys passed in, including those that were already in the requested
  // state.
  m_enabledChanged.notify(keys, enable ? Enable : Disable);
}

void DrawStatus::setEnabled(Key const& key, bool enable) { setEnabled(std::set<Key>{key}, enable); }

// Takes over the disabled keys of the other status and reports only real differences. With {A, B}
// here and {B, C} there, C is reported as disabled and A as enabled, while B is not mentioned.
// Representation states are left as they are.
void DrawStatus::assignAndNotify(DrawStatus const& other) {
  std::set<Key> newlyDisabled, newlyEnabled;
  std::set_difference(other.m_disabled.begin(), other.m_disabled.end(), m_disabled.begin(), m_disabled.end(),
                      std::inserter(newlyDisabled, newlyDisabled.end()));
  std::set_difference(m_disabled.begin(), m_disabled.end(), other.m_disabled.begin(), other.m_disabled.end(),
                      std::inserter(newlyEnabled, newlyEnabled.end()));
  // The assignment has to stand between the two steps: both differences need the old set, and
  // listeners must already find the new one.
  m_disabled = other.m_disabled;
  // Both notifications are sent even when their key set is empty.
  m_enabledChanged.notify(std::move(newlyDisabled), Disable);
  m_enabledChanged.notify(std::move(newlyEnabled), Enable);
}

// ---- representation states

std::optional<DrawStatus::ObjectRepresentationState> DrawStatus::getRepresentationState(KxBase const& object) const {
  using namespace drawstatusdetail;
  // The first state found wins, in the order class, object, type object. If the class is set to
  // Wireframe and one object of it to Transparent, that object is still Wireframe. This differs
  // from shouldDraw, where a hit at any level hides the object.
  if (m_representationStates.empty()) return std::nullopt;
  if (auto state = getRepresentationState(Key(std::type_index(typeid(object))))) return state;
  if (!object.isOfClass<KxRoot>()) return std::nullopt;
  if (auto state = getRepresentationState(Key(ObjectKey(static_cast<KxRoot const*>(&object))))) return state;
  if (object.isOfClass<KxObject>()) {
    if (auto const type = static_cast<KxObject const&>(object).typeBaseGet())
      return getRepresentationState(Key(ObjectKey(static_cast<KxRoot const*>(type.get()))));
  }
  return std::nullopt;
}

// Looks up this one key only; it does not go on from an object to its class or type.
std::optional<DrawStatus::ObjectRepresentationState> DrawStatus::getRepresentationState(Key const& key) const {
  auto const found = m_representationStates.find(key);
  if (found == m_representationStates.end()) return std::nullopt;
  return found->second;
}

// A state is stored or overwritten for each key; no value removes the entry, which brings the key
// back to having no state of its own.
void DrawStatus::setRepresentationState(std::set<Key> const& keys, std::optional<ObjectRepresentationState> state) {
  for (auto const& key : keys) {
    if (state)
      m_representationStates.insert_or_assign(key, *state);
    else
      m_representationStates.erase(key);
  }
  m_representationStateChanged.notify(keys, state);
}

void DrawStatus::setRepresentationState(Key const& key, std::optional<ObjectRepresentationState> state) {
  setRepresentationState(std::set<Key>{key}, state);
}

// ---- models

void DrawStatus::addProject(Data const& model) {
  // Chooses which sub-contexts start out disabled. With Body, Axis and FootPrint, Axis is
  // disabled; if Body - Detail is present too, Body is disabled as well, so that the detailed
  // shape is drawn instead of both. With neither body context nothing is disabled. FootPrint and
  // Annotation are never disabled here.
  std::shared_ptr<KxGeometricRepresentationSubContext const> body;
  bool detail = false;
  std::vector<std::shared_ptr<KxGeometricRepresentationSubContext const>> others;
  auto const is = [](std::string const& text, std::string_view name) {
    return zol::str::details::compare<char>(text, name, 1) == zol::str::details::Equal;
  };
  for (auto const& subContext : model.entitiesGet<KxGeometricRepresentationSubContext>(false)) {
    auto const& identifier = subContext->ContextIdentifier();
    // A sub-context without an identifier cannot be classified and stays enabled.
    if (!identifier) continue;
    if (is(*identifier, "Body"))
      body = subContext;
    else if (is(*identifier, "Body - Detail"))
      detail = true;
    else if (!is(*identifier, "FootPrint") && !is(*identifier, "Annotation"))
      others.push_back(subContext);
  }
  // The choice waits until the loop has ended because a body context may come after the others in
  // the model. The keys go straight into the set, without a notification.
  if (body || detail)
    for (auto const& other : others) m_disabled.insert(Key(ContextKey(other.get())));
  if (body && detail) m_disabled.insert(Key(ContextKey(body.get())));
}

DrawStatus DrawStatus::createDefaultForProject(Data const& model) {
  using namespace core::productextension;
  DrawStatus status;
  // Keys match exact classes, so the two space boundary levels must be listed beside their general
  // class.
  for (std::type_index const type :
       {std::type_index(typeid(KxSpatialZone)), std::type_index(typeid(KxOpeningElement)),
        std::type_index(typeid(KxRelSpaceBoundary)), std::type_index(typeid(KxRelSpaceBoundary1stLevel)),
        std::type_index(typeid(KxRelSpaceBoundary2ndLevel)),
        std::type_index(typeid(domain::structuralelements::KxVoidingFeature))})
    status.m_disabled.insert(Key(type));
  status.addProject(model);
  return status;
}

void DrawStatus::removeProject(Data const& model) {
  using namespace drawstatusdetail;
  // The keys are collected from the model, so it must still hold its objects at this point.
  std::set<Key> keys;
  for (auto const& root : model.entitiesGet<KxRoot>(true)) keys.insert(Key(ObjectKey(root.get())));
  for (auto const& context : geometricContextsOf(model)) keys.insert(Key(ContextKey(context.get())));
  // Keys of objects that are gone can never name anything again.
  auto const expired = [](Key const& key) {
    if (auto const* object = std::get_if<ObjectKey>(&key)) return object->expired();
    if (auto const* context = std::get_if<ContextKey>(&key)) return context->expired();
    // Class keys belong to no model and stay in force for the others.
    return false;
  };
  std::erase_if(m_disabled, expired);
  std::erase_if(m_representationStates, [&](auto const& entry) { return expired(entry.first); });
  // Also notifies listeners, with the keys of all the model's rooted objects and contexts, whether
  // or not they were disabled.
  setEnabled(keys, true);
}

// ---- XML

namespace drawstatusdetail {

namespace texts = reports::drawstatus;

void setContextAttributes(zol::xml::Element& element, KxGeometricRepresentationContext const& context) {
  // An absent value writes no attribute, which keeps it distinct from an empty text when
  // contextsOf compares them.
  if (auto const& identifier = context.ContextIdentifier()) element.vAttributeSet("identifier", *identifier);
  if (auto const& type = context.ContextType()) element.vAttributeSet("type", *type);
}

/// Appends the element of one key: `prefix` followed by "IfcRoot",
/// "IfcContext" or "IfcClass" (plain names for the disabled keys). Keys of
/// objects that are gone and classes unknown to the registry write nothing.
void appendKey(zol::xml::Element& parent, DrawStatus::Key const& key, std::string_view rootName,
               std::string_view contextName, std::string_view className) {
  if (auto const* object = std::get_if<DrawStatus::ObjectKey>(&key)) {
    // Locking before the element is appended keeps the object alive while it is read, and a
    // vanished object leaves no empty element behind.
    auto const root = object->lock();
    if (!root) return;
    parent.ElementNodeAppend(rootName).vAttributeSet("guid", root->getGuid().toString(false));
  } else if (auto const* context = std::get_if<DrawStatus::ContextKey>(&key)) {
    auto const held = context->lock();
    if (!held) return;
    auto element = parent.ElementNodeAppend(contextName);
    setContextAttributes(element, *held);
  } else {
    auto const& classes = Factory::getKxClasses();
    auto const found = classes.find(std::get<std::type_index>(key));
    if (found == classes.end()) return;
    parent.ElementNodeAppend(className).vAttributeSet(
        "name", std::string_view(found->second.text, static_cast<std::size_t>(found->second.length)));
  }
}

std::optional<std::string> attributeOf(zol::xml::const_Element const& element, std::string_view name) {
  // No value means the attribute is missing; an attribute with empty text still gives an empty
  // string.
  auto const attribute = element.AttributeNodeGet(name);
  if (!attribute) return std::nullopt;
  return attribute->getValue();
}

void reportMissing(std::string_view attribute, std::string const& element) {
  if (!zol::assert::Assert::isEnabled()) return;
  std::string message(texts::missingAttributePrefix);
  message += attribute;
  message += " on ";
  message += element;
  reports::report(texts::deserializeSite, message);
}

// Set while one GlobalId text is read: a malformed text names no object, even
// though the parser reads it on and gives some value.
thread_local bool drawStatusGuidFailed = false;

void drawStatusGuidFail(char const* message) {
  // The flag carries the failure back to objectOf, since the parser takes a plain function that
  // cannot capture anything. The usual failure handling still runs afterwards.
  drawStatusGuidFailed = true;
  zol::Guid::assertFailStrategy(message);
}

/// The object whose GlobalId the element's "guid" gives; empty (with a
/// report) when the attribute is missing, and when the text is malformed or
/// names the null GlobalId or no object of the model.
std::shared_ptr<KxRoot const> objectOf(Data const& model, zol::xml::const_Element const& element,
                                       std::string const& elementName) {
  auto const text = attributeOf(element, "guid");
  if (!text) {
    reportMissing("guid", elementName);
    return nullptr;
  }
  // Must be cleared before each parse: a failure left over from an earlier element on this thread
  // would reject a well-formed text.
  drawStatusGuidFailed = false;
  zol::Guid const guid = zol::Guid::parse(*text, &drawStatusGuidFail);
  if (drawStatusGuidFailed || guid == zol::Guid{}) return nullptr;
  auto const object = model.rootFromGuid(guid);
  if (!object || !object->isOfClass<KxRoot>()) return nullptr;
  return std::static_pointer_cast<KxRoot const>(object);
}

/// Every geometric context of the model with exactly the element's
/// "identifier" and "type" (a missing attribute matches a context without one).
std::set<DrawStatus::Key> contextsOf(Data const& model, zol::xml::const_Element const& element) {
  auto const identifier = attributeOf(element, "identifier");
  auto const type = attributeOf(element, "type");
  std::set<DrawStatus::Key> keys;
  // Comparing optionals makes two missing values equal. An element with identifier "Body" and no
  // type matches only contexts that have that identifier and no type, and several may match.
  for (auto const& context : geometricContextsOf(model))
    if (context->ContextIdentifier() == identifier && context->ContextType() == type)
      keys.insert(DrawStatus::Key(DrawStatus::ContextKey(context.get())));
  return keys;
}

/// The class that the element's "name" names; no value (with a report) when
/// the attribute is missing, and when the registry knows no such concrete class.
std::optional<std::type_index> classOf(zol::xml::const_Element const& element, std::string const& elementName) {
  auto const name = attributeOf(element, "name");
  if (!name) {
    reportMissing("name", elementName);
    return std::nullopt;
  }
  return Factory::typeInfoFromIfcName(zol::StringHash(*name));
}

void reportUnknown(std::string const& elementName) {
  if (!zol::assert::Assert::isEnabled()) return;
  reports::report(texts::deserializeSite, std::string(texts::unknownElementPrefix) + elementName);
}

/// Calls `read` with each child element of every element of that name below the root.
template <typename Read>
void forEachChildElement(zol::xml::Element const& root, std::string_view listName, Read&& read) {
  auto const lists = root.ElementsByTagNameGet(listName);
  for (std::size_t i = 0; i < lists.iLengthGet(); ++i) {
    auto const children = lists.ItemGet(i).ChildNodesGet();
    // Nodes that are not elements, such as text between the tags, give an empty wrapper and are
    // passed over.
    for (auto node = children.ItemGet(0); node; node = node.NextSiblingGet())
      if (auto const element = zol::xml::const_Element::toWrapper(node)) read(*element, element->getNodeName());
  }
}

}  // namespace drawstatusdetail

bool DrawStatus::serialize(std::ostream& stream) const {
  using namespace drawstatusdetail;
  zol::xml::File file(nullptr, -1, -1);
  auto root = file.create("KxDrawStatus", "", true);
  if (!root) {
    reports::report(texts::couldNotCreateElement);
    return false;
  }
  auto disabled = root->ElementNodeAppend("DisabledItems");
  for (auto const& key : m_disabled) appendKey(disabled, key, "DisabledIfcRoot", "DisabledContext", "DisabledClass");
  auto states = root->ElementNodeAppend("representationStates");
  for (auto const& [key, state] : m_representationStates) {
    // There are two families of element names, so a state other than Transparent is written as
    // wireframe. A new state would need names here and a prefix in deserialize.
    bool const transparent = state == Transparent;
    appendKey(states, key, transparent ? "TransparentIfcRoot" : "WireframeIfcRoot",
              transparent ? "TransparentIfcContext" : "WireframeIfcContext",
              transparent ? "TransparentIfcClass" : "WireframeIfcClass");
  }
  return file.save(stream, nullptr, 0, 0);
}

std::optional<DrawStatus> DrawStatus::deserialize(Data const& model, std::istream& stream,
                                                  std::string const& fileName) {
  using namespace drawstatusdetail;
  // Starts with nothing disabled, not with the defaults of createDefaultForProject: what is hidden
  // comes from the stream alone.
  DrawStatus status;
  zol::xml::File file(nullptr, 4, 1);
  auto const root = file.parse(stream, fileName, nullptr);
  if (!root) {
    if (zol::assert::Assert::isEnabled())
      reports::report(texts::deserializeSite, std::string(texts::couldNotParsePrefix) + fileName);
    return std::nullopt;
  }
  if (!root->boNodeNameIs("KxDrawStatus")) {
    reports::report(texts::wrongRoot);
    return std::nullopt;
  }

  // Entries that cannot be resolved in this model are skipped and reading goes on, so a status
  // saved for another model can be applied in part.
  forEachChildElement(*root, "DisabledItems", [&](zol::xml::const_Element const& element, std::string const& name) {
    if (name == "DisabledIfcRoot") {
      if (auto const object = objectOf(model, element, name)) status.setEnabled(Key(ObjectKey(object.get())), false);
    } else if (name == "DisabledContext") {
      auto const keys = contextsOf(model, element);
      if (!keys.empty()) status.setEnabled(keys, false);
    } else if (name == "DisabledClass") {
      if (auto const type = classOf(element, name)) status.setEnabled(Key(*type), false);
    } else {
      reportUnknown(name);
    }
  });

  forEachChildElement(*root, "representationStates",
                      [&](zol::xml::const_Element const& element, std::string const& name) {
                        std::string_view rest = name;
                        // Has no initial value because each path below either sets it or returns
                        // before it is used.
                        ObjectRepresentationState state;
                        if (rest.starts_with("Transparent")) {
                          state = Transparent;
                          rest.remove_prefix(std::string_view("Transparent").size());
                        } else if (rest.starts_with("Wireframe")) {
                          state = Wireframe;
                          // Removing the prefix leaves the kind of key: "WireframeIfcClass" gives
                          // the state Wireframe and the rest "IfcClass".
                          rest.remove_prefix(std::string_view("Wireframe").size());
                        } else {
                          reportUnknown(name);
                          return;
                        }
                        if (rest == "IfcRoot") {
                          if (auto const object = objectOf(model, element, name))
                            status.setRepresentationState(Key(ObjectKey(object.get())), state);
                        } else if (rest == "IfcContext") {
                          auto const keys = contextsOf(model, element);
                          if (!keys.empty()) status.setRepresentationState(keys, state);
                        } else if (rest == "IfcClass") {
                          if (auto const type = classOf(element, name))
                            status.setRepresentationState(Key(*type), state);
                        } else {
                          // Reached when the prefix is known but the remainder is not; the full
                          // element name is reported.
                          reportUnknown(name);
                        }
                      });

  // The returned status gets notifiers bound to itself, not to the local object that ends here.
  return DrawStatus(status);
}

}  // namespace zol::kx
