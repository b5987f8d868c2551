// Hand-written members of KxProductRepresentation, included into the generated
// class body: the contexts its representations use, their drawing and moving.

/// Generates, in list order, each representation the draw status lets be drawn.
virtual void generate(KxGenerateParams& params) const;

/// Moves in place the items of every representation the predicate accepts
/// (asked in list order, also with empty entries). An item reached through
/// several accepted representations is moved once. What moving makes (new
/// placements, profiles, directions) joins the model that holds this
/// representation.
void transform(zol::math::_3d::Matrix const& matrix,
               std::function<bool(std::shared_ptr<KxRepresentation>)> predicate);

/// The first context, asking the representations in list order, that the
/// predicate accepts (see KxRepresentation::getRepresentationContexts); empty
/// when none does. Representations after the first hit are not asked.
std::shared_ptr<KxRepresentationContext const> getRepresentationContexts(
    std::function<bool(std::shared_ptr<KxRepresentationContext const> const&)> const& predicate) const;

/// The representations, in list order, whose ContextOfItems is this very
/// context object (an empty pointer selects those without a context).
std::vector<std::shared_ptr<KxRepresentation>> getRepresentationsFromContext(std::shared_ptr<KxRepresentationContext> context);
std::vector<std::shared_ptr<KxRepresentation const>> getRepresentationsFromContext(
    std::shared_ptr<KxRepresentationContext> context) const;

/// The model that holds this product representation; set when it is added to one.
std::shared_ptr<Data> data() const { return m_data.lock(); }
/// A model gives its product representations a back-pointer to it, so that
/// what their edits make can join it.
void enteredModel(Data& model) override;

private:
std::weak_ptr<Data> m_data;

public:
