#pragma once
// DrawStatus: what one model hides, and what it shows transparent or as
// wireframe. Objects, geometric representation contexts and classes are
// switched off by key; generation asks the status before it draws an object
// or a representation; browsing trees and the host switch keys and listen to
// the changes through two events; the status is saved to and read from XML.
//
// Object and context keys hold their object weakly and are ordered by the
// identity of its owner (the shared pointer's control block), never by
// address alone: a key whose object was deleted reads nothing and is written
// nowhere, and an object made later at the same address is never taken for
// it. Model objects are owned by shared pointers, which this relies on.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <variant>

#include "zol/Core/Utilities/Events/EventHandlerContainer.h"

namespace zol::kx {

class Data;
class KxBase;

namespace core::kernel {
class KxRoot;
}
namespace resource::representation {
class KxRepresentation;
class KxGeometricRepresentationContext;
}  // namespace resource::representation

class DrawStatus {
public:
  /// One object or context of a model, held weakly.
  template <typename T>
  class WeakKey {
  public:
    WeakKey() = default;
    /// The key of the object; a null pointer, or an object that no shared
    /// pointer owns, gives the empty key.
    WeakKey(T const* object);  // NOLINT(google-explicit-constructor): keys are made from objects everywhere
    WeakKey(std::shared_ptr<T const> const& object);  // NOLINT(google-explicit-constructor)
    /// The object while it lives; empty once it is gone.
    std::shared_ptr<T const> lock() const;
    bool expired() const { return m_object.expired(); }

    friend bool operator<(WeakKey const& a, WeakKey const& b) { return a.m_object.owner_before(b.m_object); }
    friend bool operator==(WeakKey const& a, WeakKey const& b) { return !(a < b) && !(b < a); }

  private:
    std::weak_ptr<KxBase const> m_object;
  };
  using ObjectKey = WeakKey<core::kernel::KxRoot>;
  using ContextKey = WeakKey<resource::representation::KxGeometricRepresentationContext>;
  /// Objects first, then contexts, then classes. A class key stands for the
  /// most derived class exactly, never for its subclasses.
  using Key = std::variant<ObjectKey, ContextKey, std::type_index>;

  enum ObjectRepresentationState : std::int32_t { Transparent = 0, Wireframe = 1 };
  enum ObserverOperation : std::int32_t { Disable = 0, Enable = 1 };

  using EnabledChangedEvent = zol::Event<DrawStatus, void, std::set<Key> const, ObserverOperation>;
  using RepresentationStateChangedEvent =
      zol::Event<DrawStatus, void, std::set<Key> const, std::optional<ObjectRepresentationState>>;

  DrawStatus();
  /// Copies keys and states; the copy's events have no handlers: observers
  /// are never copied or moved.
  DrawStatus(DrawStatus const& other);
  DrawStatus(DrawStatus&& other) noexcept;
  /// Takes keys and states; this status keeps its own observers, who are not told.
  DrawStatus& operator=(DrawStatus const& other);
  DrawStatus& operator=(DrawStatus&& other) noexcept;
  ~DrawStatus();

  /// Whether generation draws the object: not when its class, its own key
  /// (roots) or the key of its type object (occurrences) is disabled.
  bool shouldDraw(KxBase const& object) const;
  /// Whether generation draws the representation: not when its context of
  /// items is a geometric representation (sub-)context whose key is disabled.
  bool shouldDraw(resource::representation::KxRepresentation const& representation) const;

  bool isEnabled(Key const& key) const;
  /// Enables or disables every key, then tells the observers once with the
  /// whole given set.
  void setEnabled(std::set<Key> const& keys, bool enable);
  void setEnabled(Key const& key, bool enable);
  std::set<Key> getDisabledStates() const { return m_disabled; }
  /// Replaces the disabled keys; nobody is told.
  void setDisabledStates(std::set<Key> keys) { m_disabled = std::move(keys); }
  /// Takes over the other status's disabled keys; the observers hear of the
  /// keys newly disabled, then of those newly enabled (both even when empty).
  void assignAndNotify(DrawStatus const& other);

  /// The state of the object's class, else of its own key, else of its type
  /// object's key.
  std::optional<ObjectRepresentationState> getRepresentationState(KxBase const& object) const;
  std::optional<ObjectRepresentationState> getRepresentationState(Key const& key) const;
  /// Stores the state for every key (no value: removes it), then tells the
  /// observers once with the whole given set.
  void setRepresentationState(std::set<Key> const& keys, std::optional<ObjectRepresentationState> state);
  void setRepresentationState(Key const& key, std::optional<ObjectRepresentationState> state);
  std::map<Key, ObjectRepresentationState> const& representationStates() const { return m_representationStates; }

  /// Where a model has a "Body" or "Body - Detail" sub-context, disables its
  /// other sub-contexts (except "FootPrint" and "Annotation"), and "Body"
  /// itself when both exist. Nobody is told.
  void addProject(Data const& model);
  /// Opening elements, spatial zones, space boundaries and voiding features
  /// disabled, then addProject.
  static DrawStatus createDefaultForProject(Data const& model);
  /// Enables every object and context of the model, telling the observers
  /// once; class keys and display states stay. Keys (and states) of objects
  /// and contexts that no longer exist are dropped.
  void removeProject(Data const& model);

  /// Writes the status as XML. Keys whose object is gone and classes the
  /// registry does not know are left out. False when the document cannot be
  /// made or the stream fails.
  bool serialize(std::ostream& stream) const;
  /// Reads a status written by serialize against the model: GlobalIds,
  /// context identifier and type, and class names are looked up there.
  /// No value when the text is no well-formed XML, breaks the reader's limits
  /// or has another root. Elements that name nothing are skipped.
  static std::optional<DrawStatus> deserialize(Data const& model, std::istream& stream, std::string const& fileName);

private:
  // Declared before the events, so that the events (with their handlers) go first.
  std::set<Key> m_disabled;
  std::map<Key, ObjectRepresentationState> m_representationStates;

public:
  /// Observers (the browsing trees) add their handlers here directly.
  EnabledChangedEvent m_enabledChanged;
  RepresentationStateChangedEvent m_representationStateChanged;
};

}  // namespace zol::kx
