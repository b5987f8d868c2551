#pragma once
// Documents: what the host draws. A document holds one model behind the host's
// document interface; the host hands it a drawing interface and the document
// generates the model's project through it, telling the host for each
// generated object which model object it is.

#include <memory>

#include "KxDrawStatus.h"
#include "KxObjectInterface.h"
#include "zol/Generate/Document/DocumentBase.h"

namespace zol::generate::draw {
class DrawInterfaceBase;
}  // namespace zol::generate::draw

namespace zol::kx {

class Data;
class KxDrawInterface;

namespace document {

class KxDocumentProductInterface;

/// The library's side of the host's document interface: any drawing interface
/// of the host becomes a drawing sink of the library, and a derived class does
/// the generation itself.
class DocumentInterface : public zol::generate::document::DocumentBase {
public:
  ~DocumentInterface() override = default;

  /// A drawing interface that is already a sink of the library is used as it
  /// is; any other is wrapped for the duration of the call.
  void generate(zol::generate::draw::DrawInterfaceBase& drawInterface) const override;
  virtual void doGenerate(KxDrawInterface& drawInterface) const = 0;
  /// Documents have no product interface of their own: always empty.
  virtual std::weak_ptr<KxDocumentProductInterface> getProductInterface() const;
};

/// The handle through which the host sees the model object being generated.
class Object : public zol::kx::ObjectInterface {
public:
  void set(std::shared_ptr<KxBase> object) override;
  /// Shares the object through its own weak self-reference, so it must already
  /// be owned by a shared pointer; otherwise throws std::bad_weak_ptr and the
  /// handle keeps what it held.
  void set(KxBase* object) override;
  KxBase* get() override;
  KxBase const* get() const override;

private:
  std::shared_ptr<KxBase> m_entity;
};

/// A model with its draw status. Every generated root is handed to the host in
/// the document's one handle, which holds the root being generated.
class Document : public DocumentInterface, public ObjectInterfaceFactory {
public:
  /// Shares the model with the caller.
  explicit Document(std::shared_ptr<Data> data);

  /// Generates the model's project; a document without a model, or a sink
  /// that cannot take started objects, generates nothing.
  void doGenerate(KxDrawInterface& drawInterface) const override;
  /// The document's one handle, for every root.
  zol::kx::ObjectInterface* objectInterface(std::shared_ptr<core::kernel::KxRoot> root) const override;

  std::shared_ptr<Data> const& data() const { return m_data; }
  DrawStatus& drawStatus() { return m_drawStatus; }
  DrawStatus const& drawStatus() const { return m_drawStatus; }

private:
  std::shared_ptr<Data> m_data;
  // Handed out by objectInterface, which generation calls on a const document.
  mutable Object m_object;
  DrawStatus m_drawStatus;
};

}  // namespace document
}  // namespace zol::kx
