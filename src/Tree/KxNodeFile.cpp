/*
 * Passes visibility changes on to a model's child nodes, sums up their state and resets the model
 * to its default visibility.
 */
#include "Tree/KxNodeFile.h"

#include "Data.h"
#include "Property.h"
#include "Tree/TreeReportTexts.h"

namespace zol::kx::tree {

// m_fileInfo is built from the member m_data because the parameter has already been moved from, so
// m_data must stay declared before m_fileInfo.
NodeFile::NodeFile(std::string name, std::shared_ptr<Data> data, std::shared_ptr<DrawStatus> drawStatus,
                   std::shared_ptr<Property> headerInfo)
    : m_name(std::move(name)),
      m_data(std::move(data)),
      m_fileInfo(std::make_shared<KxFileInfo>(m_data, std::move(headerInfo))),
      m_drawStatus(std::move(drawStatus)) {}

bool NodeFile::isEnabled() const {
  for (auto const& child : m_children)
    if (child && child->isEnabled()) return true;
  return false;
}

void NodeFile::setEnabled(bool enable) {
  for (auto const& child : m_children)
    if (child) child->setEnabled(enable);
}

void NodeFile::setRepresentationState(RepresentationState state) {
  for (auto const& child : m_children)
    if (child) child->setRepresentationState(state);
}

RepresentationState NodeFile::getRepresentationState() const { return commonRepresentationState(*this); }

void NodeFile::resetHidden() {
  if (!m_drawStatus || !m_data) {
    reports::report(reports::tree::resetHiddenWithoutModel);
    return;
  }
  // Writes into the existing status object, so everyone sharing that pointer sees the defaults
  // without fetching it again.
  m_drawStatus->assignAndNotify(DrawStatus::createDefaultForProject(*m_data));
}

}  // namespace zol::kx::tree
