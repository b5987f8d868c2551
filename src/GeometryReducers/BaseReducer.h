#pragma once
// The geometry reducers rewrite a model in place: each replaces one kind of
// complex geometry by a simpler, explicit kind and leaves the rest of the
// model as it was. The host makes a reducer on a model and a curve
// discretisation, may give it a progress callback, and calls execute.
//
// Every reducer changes the model only where a reduction succeeded, and never
// deletes an object that anything else in the model still references: a
// shared profile, curve or item is replaced where the reduced holder uses it
// and kept while others do. What a replaced object alone held leaves with it,
// and so do its styled item and its entries in layers, whose styles and
// layers the replacement took over; only the items that the opening reducer
// cut remain in the model, as the elements' uncut geometry.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "KxParams.h"

namespace zol::kx {
class Data;
class KxBase;
namespace resource::geometry {
class KxRepresentationItem;
}
}  // namespace zol::kx

namespace zol::kx::geometryreducers {

class BaseReducer {
public:
  /// Parameters with a copy of the discretisation, clip switch off; no callback.
  BaseReducer(Data& data, zol::math::CurveDiscretization const& discretization);
  virtual ~BaseReducer();
  BaseReducer(BaseReducer const&) = delete;
  BaseReducer& operator=(BaseReducer const&) = delete;

  /// Called with (done, total) on the calling thread, done never above total;
  /// an empty function switches reporting off.
  void setProgressCallback(std::function<void(std::size_t, std::size_t)> callback);

  virtual void execute() = 0;

protected:
  void progress(std::size_t done, std::size_t total) const;
  /// Remembers an object that a reduction took out of one of its holders.
  void noteReplaced(std::shared_ptr<KxBase> object);
  /// deleteUnreferenced for the remembered objects.
  void removeReplaced();

  Data& m_data;
  KxParams m_params;
  std::function<void(std::size_t, std::size_t)> m_progressCallback;

private:
  std::vector<std::shared_ptr<KxBase>> m_replaced;
};

using ItemPtr = std::shared_ptr<resource::geometry::KxRepresentationItem>;

/// Gives `to` a styled item of its own, entered into the model, with the
/// styles (shared) and name of the one that styles `from`; nothing when
/// `from` is not styled. `from` stays styled.
void duplicateStyle(Data& data, ItemPtr const& from, ItemPtr const& to);
/// The styled item of the old item styles the new one instead.
void moveStyledByItem(ItemPtr const& oldItem, ItemPtr const& newItem);
/// The layer of the old item lists the new item (at the end) instead.
void moveLayerAssignment(ItemPtr const& oldItem, ItemPtr const& newItem);
/// Deletes the candidates that nothing the model's project reaches still
/// references (styled items and layers do not count), then whatever only
/// deleted objects held; a deleted item takes its styled item and its layer
/// entries along. Objects of a model without project are kept.
void deleteUnreferenced(Data& data, std::vector<std::shared_ptr<KxBase>> candidates);

/// The new item gets the styles and the layer of the old one, which keeps
/// its own (it may still be used elsewhere; when the reduction deletes it,
/// its styled item and layer entry go with it).
void carryPresentation(Data& data, ItemPtr const& oldItem, ItemPtr const& newItem);

}  // namespace zol::kx::geometryreducers
