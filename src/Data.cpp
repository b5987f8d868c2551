/*
 * Keeps a model's objects in one list that is appended to unsorted and put in class order when a
 * range is asked for. Adding clears the sorted flag; class lookup, membership test and deletion go
 * through rangeFromId, which sorts first. Roots wait in a queue until a GlobalId lookup moves them
 * into the index. Two walks follow the references between objects: one adds what it finds to the
 * model, the other collects the objects that a rebuild puts back.
 */
#include "Data.h"

#include <unordered_set>
#include <vector>

#include <algorithm>
#include <execution>
#include <iterator>
#include <thread>

#include "FrameworkReportTexts.h"
#include "KxFactory.h"
#include "zol/Core/Assert/Assert.h"

namespace zol::kx {

using core::kernel::KxProject;

namespace {
// More objects than this are sorted in parallel when the machine has more than
// one hardware thread.
constexpr std::size_t parallelSortThreshold = 32;

// Objects with the same index compare equal and std::sort is not stable, so the order within a
// class need not be the order of adding.
bool byClassIndex(std::shared_ptr<KxBase> const& a, std::shared_ptr<KxBase> const& b) {
  return a->sortIndexFirst() < b->sortIndexFirst();
}
}  // namespace

Data::Data() : m_guidEntityMap(8) { m_guidEntityMap.max_load_factor(1.0f); }

Data::~Data() { destroyedEvent().notify(*this); }

zol::Event<void, void, Data const&>& Data::destroyedEvent() {
  // Never destroyed: a model held in a static may outlive every other static.
  static auto* const event = new zol::Event<void, void, Data const&>();
  return *event;
}

void Data::entityAdd(std::shared_ptr<KxBase> object, bool skipIfPresent) {
  // Keeps empty pointers out of the list, whose elements the sort and the range search dereference
  // untested.
  if (!object) return;
  if (skipIfPresent && !m_held) {
    m_held = std::make_unique<std::unordered_set<KxBase const*>>();
    m_held->reserve(m_entities.size() + 1);
    for (auto const& held : m_entities) m_held->insert(held.get());
  }
  // The insert stands before the skipIfPresent test so that plain adds are recorded too once the
  // index exists. A plain add of a held object goes on and lists it twice.
  if (m_held && !m_held->insert(object.get()).second && skipIfPresent) return;
  m_entities.push_back(std::move(object));
  m_entitiesSorted = false;
  // The hook runs once the object is in the list, and through the list's pointer, as `object` has
  // been moved from.
  m_entities.back()->enteredModel(*this);
}

void Data::indexByGlobalIdLater(std::shared_ptr<KxBase> object, zol::GuidInterface const& identity) {
  if (weak_from_this().expired()) reports::report(reports::data::entityAddNotShared);
  // The address of the identity is queued, not its GlobalId, so guidUpdate reads the id as it is
  // when the index is filled.
  m_guidPending.push_back({std::move(object), &identity});
}

void Data::rememberProject(std::shared_ptr<KxProject> project) {
  m_projects.push_back(project);
  m_project = std::move(project);
}

std::shared_ptr<KxBase> Data::entityCreate(std::string const& name) {
  auto object = Factory::objectFromIfcName(zol::StringHash(name));
  entityAdd(object, false);
  return object;
}

bool Data::entityDelete(std::shared_ptr<KxBase> object) {
  if (!object) return false;
  auto [begin, end] = rangeFromId(object->sortIndexFirst());
  auto const found = std::find(begin, end, object);
  if (found == end) return false;
  // The list is sorted here, so the erase keeps it sorted.
  m_entities.erase(found);
  // A stale count would hide the next object from the sort: with 5 sorted objects and one erased,
  // a count left at 5 would take the next one added for sorted.
  m_sortedCount = m_entities.size();
  if (m_held) {
    // An object added twice without the duplicate test stays held once more.
    auto const [left, right] = rangeFromId(object->sortIndexFirst());
    // The erase invalidated the earlier iterators, hence the second range.
    if (std::find(left, right, object) == right) m_held->erase(object.get());
  }
  if (auto const* identity = dynamic_cast<zol::GuidInterface const*>(object.get())) {
    // The index keeps its entry when the GlobalId names another object, and a
    // deleted root never enters the index later.
    std::erase_if(m_guidPending, [&](PendingRoot const& pending) { return pending.object == object; });
    auto const indexed = m_guidEntityMap.find(identity->getGuid());
    if (indexed != m_guidEntityMap.end() && indexed->second == object) m_guidEntityMap.erase(indexed);
  }
  // Compared by owner: the same object has one control block, and the
  // project's class need not be known here.
  auto const sameObject = [&](std::shared_ptr<KxProject> const& project) {
    return !project.owner_before(object) && !object.owner_before(project);
  };
  // Once this is reset, project() falls back to the front of m_projects: with A and then B
  // remembered, deleting B makes A the project again.
  if (m_project && sameObject(m_project)) m_project.reset();
  if (auto const held = std::find_if(m_projects.begin(), m_projects.end(), sameObject); held != m_projects.end())
    m_projects.erase(held);
  return true;
}

void Data::clear() {
  m_entities.clear();
  m_entitiesSorted = false;
  // A count left over would pass the first objects added afterwards off as sorted.
  m_sortedCount = 0;
  // The index holds bare addresses. A new object could get the address of a released one and be
  // skipped as already held.
  m_held.reset();
  m_guidEntityMap.clear();
  m_guidPending.clear();
  m_project.reset();
  m_projects.clear();
}

void Data::entityAddReachable(KxBase const& from) {
  // Seeding the set with `from` keeps a cycle from adding it. Objects the model already holds are
  // still walked through, so new ones behind them are found.
  std::unordered_set<KxBase const*> seen{&from};
  std::vector<KxBase const*> pending{&from};
  while (!pending.empty()) {
    KxBase const* const object = pending.back();
    pending.pop_back();
    object->forEachEntity(
        [&](std::shared_ptr<KxBase> const& reached, zol::object::PropertyId const&) {
          if (!reached || !seen.insert(reached.get()).second) return;
          entityAdd(reached, true);
          pending.push_back(reached.get());
        },
        false);
  }
}

bool Data::hasEntity(KxBase const& object) const {
  auto const [begin, end] = rangeFromId(object.sortIndexFirst());
  // Compares addresses, so an equal copy does not count as held.
  return std::any_of(begin, end, [&](auto const& held) { return held.get() == &object; });
}

std::shared_ptr<KxProject> Data::project() {
  if (m_project) return m_project;
  return m_projects.empty() ? nullptr : m_projects.front();
}

std::shared_ptr<KxProject const> Data::project() const { return const_cast<Data*>(this)->project(); }

void Data::rebuildEntityList() {
  auto const project = this->project();
  if (!project) {
    reports::report(reports::data::rebuildWithoutProject);
    return;
  }
  // The project as a model object: the entry held under the same owner.
  auto const held = std::find_if(m_entities.begin(), m_entities.end(), [&](std::shared_ptr<KxBase> const& object) {
    return !project.owner_before(object) && !object.owner_before(project);
  });
  if (held == m_entities.end()) {
    reports::report(reports::data::rebuildWithoutProject);
    return;
  }
  // The walk has to finish before clear(): its result shares ownership of the objects and keeps
  // them alive while the list is emptied. Objects not reached from the project drop out of the
  // model.
  auto reachable = reach(*held);
  clear();
  // The walk yields each object once, so no duplicate test is needed. Going through entityAdd
  // calls enteredModel again for each.
  for (auto& object : reachable.objects) entityAdd(std::move(object), false);
}

Data::Reached Data::reach(std::shared_ptr<KxBase> start, FollowReference const& follow) {
  Reached reached;
  if (!start) return reached;
  reached.lookup.insert(start.get());
  reached.objects.push_back(std::move(start));
  // The vector doubles as the queue. It grows during the loop, so it is walked by index; `holder`
  // refers to the object itself and survives a reallocation. If A names B and C, and B names C,
  // the result is A, B, C.
  for (std::size_t next = 0; next < reached.objects.size(); ++next) {
    KxBase const& holder = *reached.objects[next];
    holder.forEachEntity(
        [&](std::shared_ptr<KxBase> const& referenced, zol::object::PropertyId const& attribute) {
          if (!referenced || reached.contains(referenced.get())) return;
          // A refused reference is not recorded, so the same object can still be entered through
          // another one.
          if (follow && !follow(holder, attribute, *referenced)) return;
          reached.lookup.insert(referenced.get());
          reached.objects.push_back(referenced);
        },
        true);
  }
  return reached;
}

std::set<std::shared_ptr<KxBase>> Data::getAllReferencedEntitiesNonConst(std::shared_ptr<KxBase> start) {
  auto reached = reach(std::move(start));
  // The set orders by pointer, so the breadth-first order is lost here.
  return {std::make_move_iterator(reached.objects.begin()), std::make_move_iterator(reached.objects.end())};
}

std::set<std::shared_ptr<KxBase const>> Data::getAllReferencedEntities(std::shared_ptr<KxBase const> start) {
  // The walk only reads what it passes.
  auto reached = reach(std::const_pointer_cast<KxBase>(std::move(start)));
  return {std::make_move_iterator(reached.objects.begin()), std::make_move_iterator(reached.objects.end())};
}

std::shared_ptr<KxBase> Data::entityFromGuid(zol::Guid const& guid) {
  if (!m_guidPending.empty()) guidUpdate();
  auto const found = m_guidEntityMap.find(guid);
  return found == m_guidEntityMap.end() ? nullptr : found->second;
}

std::shared_ptr<KxBase const> Data::rootFromGuid(zol::Guid const& guid) const {
  // guidUpdate does not index null ids, so the answer is known without working through the queue.
  if (guid == zol::Guid{}) return nullptr;
  if (!m_guidPending.empty()) guidUpdate();
  auto const found = m_guidEntityMap.find(guid);
  return found == m_guidEntityMap.end() ? nullptr : found->second;
}

void Data::guidUpdate() const {
  std::vector<PendingRoot> kept;
  for (auto& root : m_guidPending) {
    zol::Guid const guid = root.identity->getGuid();
    if (guid == zol::Guid{}) {
      // A root without an id yet stays queued and is tried again at the next update.
      kept.push_back(std::move(root));
      continue;
    }
    // The first root with an id keeps the entry. A later one with the same id leaves the queue
    // unindexed, and is reported if assertions are enabled.
    auto const [entry, inserted] = m_guidEntityMap.try_emplace(guid, root.object);
    if (!inserted && zol::assert::Assert::isEnabled()) {
      std::string const message = "Guid with id '" + guid.toString(false) + "' already exist in m_guidEntityMap on object '" +
                                  entry->second->className() + "'";
      reports::report(reports::data::guidUpdateDuplicate, message);
    }
  }
  m_guidPending = std::move(kept);
}

void Data::sortEntities() const {
  if (m_entitiesSorted) return;
  // Splits the list into its sorted head and the objects added since. With indices 2, 5, 9 sorted
  // and 7, 1 added, the tail becomes 1, 7 and the merge gives 1, 2, 5, 7, 9.
  auto const added = m_entities.begin() + static_cast<std::ptrdiff_t>(std::min(m_sortedCount, m_entities.size()));
#if IFCKX_SEQUENTIAL_SORT
  bool const parallel = false;  // the thread sanitizer does not see into the parallel sort's library
#else
  bool const parallel = m_entities.end() - added > static_cast<std::ptrdiff_t>(parallelSortThreshold) &&
                        std::thread::hardware_concurrency() > 1;
#endif
  if (parallel)
    std::sort(std::execution::par, added, m_entities.end(), byClassIndex);
  else
    std::sort(added, m_entities.end(), byClassIndex);
  // Needs both parts sorted; among equal indices the objects of the head stay in front.
  std::inplace_merge(m_entities.begin(), added, m_entities.end(), byClassIndex);
  m_sortedCount = m_entities.size();
  m_entitiesSorted = true;
}

std::pair<std::uint32_t, std::uint32_t> Data::idFromName(std::string_view name) {
  auto const bound = Factory::boundFromIfcName(zol::StringHash(name));
  return bound ? *bound : std::pair<std::uint32_t, std::uint32_t>{0, 0};
}

namespace {
template <typename It>
std::pair<It, It> classRange(It begin, It end, std::uint32_t first, std::uint32_t last) {
  // An inverted range is empty; the second search below relies on `first` not exceeding `last`.
  if (first > last) return {end, end};
  auto const low = std::partition_point(begin, end, [first](auto const& o) { return o->sortIndexFirst() < first; });
  // The result is half open. For indices 1, 4, 4, 6, 9 and the range 4 to 6, `low` is at the first
  // 4 and `high` at the 9, which makes three objects.
  auto const high = std::partition_point(low, end, [last](auto const& o) { return o->sortIndexFirst() <= last; });
  return {low, high};
}
}  // namespace

std::pair<Data::Iterator, Data::Iterator> Data::rangeFromId(std::uint32_t index) { return rangeFromId(index, index); }

std::pair<Data::ConstIterator, Data::ConstIterator> Data::rangeFromId(std::uint32_t index) const {
  return rangeFromId(index, index);
}

std::pair<Data::Iterator, Data::Iterator> Data::rangeFromId(std::uint32_t first, std::uint32_t last) {
  // The binary search needs class order. The iterators returned hold until the list changes, as an
  // add may reallocate it or leave it unsorted.
  sortEntities();
  return classRange(m_entities.begin(), m_entities.end(), first, last);
}

std::pair<Data::ConstIterator, Data::ConstIterator> Data::rangeFromId(std::uint32_t first, std::uint32_t last) const {
  sortEntities();
  return classRange(m_entities.cbegin(), m_entities.cend(), first, last);
}

}  // namespace zol::kx
