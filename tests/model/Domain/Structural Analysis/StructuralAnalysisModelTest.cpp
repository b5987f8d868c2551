// A structural analysis model built from its parts: load groups and cases
// that load it, result groups it produced, members joined by connections and
// activities assigned to members or elements. Every relationship keeps both
// ends in step while it is built, re-pointed and erased; letting go never
// breaks a link another object made since; and a deep copy links the copies.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Domain/Structural Analysis/KxRelConnectsStructuralActivity.h"
#include "Domain/Structural Analysis/KxRelConnectsStructuralMember.h"
#include "Domain/Structural Analysis/KxStructuralAnalysisModel.h"
#include "Domain/Structural Analysis/KxStructuralCurveMember.h"
#include "Domain/Structural Analysis/KxStructuralLoadCase.h"
#include "Domain/Structural Analysis/KxStructuralLoadGroup.h"
#include "Domain/Structural Analysis/KxStructuralPointAction.h"
#include "Domain/Structural Analysis/KxStructuralPointConnection.h"
#include "Domain/Structural Analysis/KxStructuralResultGroup.h"
#include "Core/Product Extension/KxRelAdheresToElement.h"
#include "Domain/Structural Elements/KxFooting.h"
#include "Domain/Structural Elements/KxSurfaceFeature.h"
#include "Resource/Geometry/KxCartesianPoint.h"

#include "DepartureRules.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::domain::structuralanalysis;
using departures::entity;
using departures::listOf;

/// The live members of an inverse set by address: the set keeps its own
/// order (by owner), which says nothing about the model.
template <class T>
std::vector<T*> live(InverseSet<T> const& set) {
  std::vector<T*> objects;
  for (auto const& weak : set)
    if (auto object = weak.lock()) objects.push_back(object.get());
  std::sort(objects.begin(), objects.end());
  return objects;
}

template <class T>
std::vector<T*> byAddress(std::vector<T*> objects) {
  std::sort(objects.begin(), objects.end());
  return objects;
}

template <class T>
std::vector<KxBase*> members(std::optional<std::vector<std::shared_ptr<T>>> const& list) {
  std::vector<KxBase*> objects;
  if (list)
    for (auto const& object : *list) objects.push_back(object.get());
  return objects;
}

struct Model {
  std::shared_ptr<KxStructuralAnalysisModel> model = std::make_shared<KxStructuralAnalysisModel>();
  std::shared_ptr<KxStructuralLoadGroup> group = std::make_shared<KxStructuralLoadGroup>();
  std::shared_ptr<KxStructuralLoadCase> loadCase = std::make_shared<KxStructuralLoadCase>();
  std::shared_ptr<KxStructuralResultGroup> results = std::make_shared<KxStructuralResultGroup>();

  Model() {
    model->setLoadedBy({group, loadCase});
    model->insertHasResults(results);
    results->setResultForLoadGroup(loadCase);
  }
};

TEST(StructuralAnalysisModel, LoadAndResultGroupsNameTheModelAfterEachChange) {
  Model m;
  EXPECT_EQ(live(m.group->LoadGroupFor()), std::vector<KxStructuralAnalysisModel*>{m.model.get()});
  EXPECT_EQ(live(m.loadCase->LoadGroupFor()), std::vector<KxStructuralAnalysisModel*>{m.model.get()});
  EXPECT_EQ(m.results->ResultGroupFor().lock(), m.model);
  EXPECT_EQ(m.loadCase->SourceOfResultGroup().lock(), m.results);

  // Inserting again keeps one entry; erasing one group lets only it go.
  m.model->insertLoadedBy(m.group);
  EXPECT_EQ(members(m.model->LoadedBy()), (std::vector<KxBase*>{m.group.get(), m.loadCase.get()}));
  m.model->eraseLoadedBy(m.group);
  EXPECT_EQ(members(m.model->LoadedBy()), std::vector<KxBase*>{m.loadCase.get()});
  EXPECT_TRUE(live(m.group->LoadGroupFor()).empty());
  EXPECT_EQ(live(m.loadCase->LoadGroupFor()), std::vector<KxStructuralAnalysisModel*>{m.model.get()});

  // Re-pointing: the old list lets go, the new one is taken up; a set list
  // stays set when it becomes empty, clearing unsets it.
  m.model->setLoadedBy({m.group});
  EXPECT_TRUE(live(m.loadCase->LoadGroupFor()).empty());
  EXPECT_EQ(live(m.group->LoadGroupFor()), std::vector<KxStructuralAnalysisModel*>{m.model.get()});
  m.model->eraseLoadedBy(m.group);
  ASSERT_TRUE(m.model->LoadedBy().has_value());
  EXPECT_TRUE(m.model->LoadedBy()->empty());
  m.model->clearHasResults();
  EXPECT_FALSE(m.model->HasResults().has_value());
  EXPECT_EQ(m.results->ResultGroupFor().lock(), nullptr);
}

TEST(StructuralAnalysisModel, ALoadGroupServesSeveralModels) {
  Model m;
  auto const other = std::make_shared<KxStructuralAnalysisModel>();
  other->insertLoadedBy(m.group);
  EXPECT_EQ(live(m.group->LoadGroupFor()), byAddress(std::vector<KxStructuralAnalysisModel*>{m.model.get(), other.get()}));
  m.model->clearLoadedBy();
  EXPECT_FALSE(m.model->LoadedBy().has_value());
  EXPECT_EQ(live(m.group->LoadGroupFor()), std::vector<KxStructuralAnalysisModel*>{other.get()});
}

TEST(StructuralAnalysisModel, LettingGoOfAResultGroupKeepsTheLinkOfTheModelThatTookItOver) {
  Model m;
  auto const other = std::make_shared<KxStructuralAnalysisModel>();
  other->insertHasResults(m.results);
  EXPECT_EQ(m.results->ResultGroupFor().lock(), other);
  // The first model still lists the group; erasing it there leaves the newer link.
  m.model->eraseHasResults(m.results);
  EXPECT_EQ(m.results->ResultGroupFor().lock(), other);
  m.model->insertHasResults(m.results);
  m.model->clearHasResults();
  EXPECT_EQ(m.results->ResultGroupFor().lock(), nullptr);
}

TEST(StructuralAnalysisModel, ResultsForALoadGroupFollowTheLastResultGroupThatTookIt) {
  Model m;
  auto const later = std::make_shared<KxStructuralResultGroup>();
  later->setResultForLoadGroup(m.loadCase);
  EXPECT_EQ(m.loadCase->SourceOfResultGroup().lock(), later);
  EXPECT_EQ(m.results->ResultForLoadGroup(), m.loadCase);

  // The earlier result group lets go: the load case keeps naming the later one.
  m.results->clearResultForLoadGroup();
  EXPECT_EQ(m.results->ResultForLoadGroup(), nullptr);
  EXPECT_EQ(m.loadCase->SourceOfResultGroup().lock(), later);

  // Re-pointing the later one moves the link; the same group again changes nothing.
  later->setResultForLoadGroup(m.group);
  EXPECT_EQ(m.loadCase->SourceOfResultGroup().lock(), nullptr);
  later->setResultForLoadGroup(m.group);
  EXPECT_EQ(m.group->SourceOfResultGroup().lock(), later);
  later->setResultForLoadGroup(nullptr);
  EXPECT_EQ(m.group->SourceOfResultGroup().lock(), nullptr);
}

TEST(StructuralAnalysisModel, ResultForLoadGroupByValueTakesLoadGroupsOnly) {
  Model m;
  // A load case is a load group.
  EXPECT_TRUE(m.results->setLocalValue(entity(m.group), "ResultForLoadGroup"));
  EXPECT_EQ(m.group->SourceOfResultGroup().lock(), m.results);
  EXPECT_EQ(m.loadCase->SourceOfResultGroup().lock(), nullptr);
  // An object of another class is refused and changes nothing.
  EXPECT_FALSE(m.results->setLocalValue(entity(std::make_shared<KxStructuralResultGroup>()), "ResultForLoadGroup"));
  EXPECT_EQ(m.results->ResultForLoadGroup(), m.group);
  EXPECT_EQ(m.group->SourceOfResultGroup().lock(), m.results);
  // Unset lets go.
  EXPECT_TRUE(m.results->setLocalValue(LocalValue(details::Unset{}), "ResultForLoadGroup"));
  EXPECT_EQ(m.group->SourceOfResultGroup().lock(), nullptr);

  // The model's lists by value: a foreign element refuses the whole list.
  EXPECT_FALSE(m.model->setLocalValue(listOf({entity(m.group), entity(m.results)}), "LoadedBy"));
  EXPECT_EQ(members(m.model->LoadedBy()), (std::vector<KxBase*>{m.group.get(), m.loadCase.get()}));
  EXPECT_TRUE(m.model->setLocalValue(listOf({entity(m.loadCase)}), "LoadedBy"));
  EXPECT_TRUE(live(m.group->LoadGroupFor()).empty());
  EXPECT_TRUE(m.model->setLocalValue(LocalValue(details::Unset{}), "HasResults"));
  EXPECT_EQ(m.results->ResultGroupFor().lock(), nullptr);
}

TEST(StructuralAnalysisModel, MembersConnectionsAndActivitiesKeepBothEnds) {
  auto const beam = std::make_shared<KxStructuralCurveMember>();
  auto const column = std::make_shared<KxStructuralCurveMember>();
  auto const joint = std::make_shared<KxStructuralPointConnection>();
  auto const connect = [&](std::shared_ptr<KxStructuralCurveMember> const& member) {
    auto relation = std::make_shared<KxRelConnectsStructuralMember>();
    relation->setRelatingStructuralMember(member);
    relation->setRelatedStructuralConnection(joint);
    return relation;
  };
  auto const beamJoint = connect(beam);
  auto const columnJoint = connect(column);
  EXPECT_EQ(live(beam->ConnectedBy()), std::vector<KxRelConnectsStructuralMember*>{beamJoint.get()});
  EXPECT_EQ(live(joint->ConnectsStructuralMembers()).size(), 2u);

  // Re-pointing a connection relationship moves only its own entries.
  beamJoint->setRelatingStructuralMember(column);
  EXPECT_TRUE(live(beam->ConnectedBy()).empty());
  EXPECT_EQ(live(column->ConnectedBy()),
            byAddress(std::vector<KxRelConnectsStructuralMember*>{columnJoint.get(), beamJoint.get()}));
  beamJoint->setRelatedStructuralConnection(nullptr);
  EXPECT_EQ(live(joint->ConnectsStructuralMembers()), std::vector<KxRelConnectsStructuralMember*>{columnJoint.get()});

  // An activity is assigned to a structural item or to an element through the select.
  auto const load = std::make_shared<KxStructuralPointAction>();
  auto const assignment = std::make_shared<KxRelConnectsStructuralActivity>();
  assignment->setRelatedStructuralActivity(load);
  assignment->setRelatingElement(KxStructuralActivityAssignmentSelect(std::shared_ptr<KxStructuralItem>(beam)));
  EXPECT_EQ(load->AssignedToStructuralItem().lock(), assignment);
  EXPECT_EQ(live(beam->AssignedStructuralActivity()), std::vector<KxRelConnectsStructuralActivity*>{assignment.get()});
  auto const footing = std::make_shared<domain::structuralelements::KxFooting>();
  assignment->setRelatingElement(
      KxStructuralActivityAssignmentSelect(std::shared_ptr<core::productextension::KxElement>(footing)));
  EXPECT_TRUE(live(beam->AssignedStructuralActivity()).empty());
  EXPECT_EQ(assignment->RelatingElement().Element(), footing);

  // A second assignment of the same activity takes it over; the first lets go without breaking it.
  auto const second = std::make_shared<KxRelConnectsStructuralActivity>();
  second->setRelatedStructuralActivity(load);
  EXPECT_EQ(load->AssignedToStructuralItem().lock(), second);
  assignment->setRelatedStructuralActivity(nullptr);
  EXPECT_EQ(load->AssignedToStructuralItem().lock(), second);
}

// A surface feature adheres to one element at a time: the relationship that
// took it last holds it, and the one letting go leaves that link alone.
TEST(StructuralAnalysisModel, SurfaceFeaturesAdhereToTheElementThatTookThemLast) {
  using core::productextension::KxRelAdheresToElement;
  auto const footing = std::make_shared<domain::structuralelements::KxFooting>();
  auto const feature = std::make_shared<domain::structuralelements::KxSurfaceFeature>();
  auto const first = std::make_shared<KxRelAdheresToElement>();
  first->setRelatingElement(footing);
  first->insertRelatedSurfaceFeatures(feature);
  EXPECT_EQ(feature->AdheresToElement().lock(), first);
  EXPECT_EQ(live(footing->HasSurfaceFeatures()), std::vector<KxRelAdheresToElement*>{first.get()});
  auto const second = std::make_shared<KxRelAdheresToElement>();
  second->setRelatedSurfaceFeatures({feature});
  EXPECT_EQ(feature->AdheresToElement().lock(), second);
  first->eraseRelatedSurfaceFeatures(feature);
  EXPECT_EQ(feature->AdheresToElement().lock(), second);
  first->setRelatingElement(nullptr);
  EXPECT_TRUE(live(footing->HasSurfaceFeatures()).empty());
}

TEST(StructuralAnalysisModel, ADeepCopyLinksTheCopiesAndLeavesTheSourceAsItWas) {
  Model m;
  auto const copy = std::dynamic_pointer_cast<KxStructuralAnalysisModel>(m.model->deepCopy());
  ASSERT_TRUE(copy);
  ASSERT_TRUE(copy->LoadedBy() && copy->HasResults());
  ASSERT_EQ(copy->LoadedBy()->size(), 2u);
  auto const copiedCase = std::dynamic_pointer_cast<KxStructuralLoadCase>(copy->LoadedBy()->at(1));
  auto const copiedResults = copy->HasResults()->at(0);
  ASSERT_TRUE(copiedCase && copiedResults);
  EXPECT_NE(copiedCase, m.loadCase);
  EXPECT_EQ(live(copiedCase->LoadGroupFor()), std::vector<KxStructuralAnalysisModel*>{copy.get()});
  EXPECT_EQ(copiedResults->ResultGroupFor().lock(), copy);
  EXPECT_EQ(copiedResults->ResultForLoadGroup(), copiedCase);
  EXPECT_EQ(copiedCase->SourceOfResultGroup().lock(), copiedResults);
  // The source keeps its own links.
  EXPECT_EQ(m.loadCase->SourceOfResultGroup().lock(), m.results);
  EXPECT_EQ(live(m.loadCase->LoadGroupFor()), std::vector<KxStructuralAnalysisModel*>{m.model.get()});
  EXPECT_TRUE(copy->areEqual(*m.model));
}

TEST(StructuralAnalysisModel, WalksReportForwardLinksAndInversesOnlyWhenAsked) {
  Model m;
  using departures::reported;
  EXPECT_EQ(reported(*m.results, "ResultForLoadGroup", false), std::vector<KxBase const*>{m.loadCase.get()});
  EXPECT_TRUE(reported(*m.loadCase, "SourceOfResultGroup", false).empty());
  EXPECT_EQ(reported(*m.loadCase, "SourceOfResultGroup", true), std::vector<KxBase const*>{m.results.get()});
  EXPECT_EQ(reported(*m.loadCase, "LoadGroupFor", true), std::vector<KxBase const*>{m.model.get()});
  EXPECT_EQ(reported(*m.model, "LoadedBy", false), (std::vector<KxBase const*>{m.group.get(), m.loadCase.get()}));
}

}  // namespace
