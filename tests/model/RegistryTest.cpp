// Class identity, the class registry and the factory.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Kernel/KxRoot.h"
#include "KxFactory.h"
#include "KxRegistry.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallStandardCase.h"
#include "Tree/KxFileInfo.h"
#include "KxVisitor.h"
#include "zol/Core/Assert/Assert.h"

using namespace zol::kx;
using zol::StringHash;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;

namespace {

// Compares the text of each row in turn, so it does not depend on the hashes under test. The
// pointer leads into the registry's own table; null means that no row has the name.
details::RegistryRow const* rowNamed(std::string const& name) {
  for (auto const& row : details::registryRows()) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// Reads tab-separated rows, skipping blank lines and those starting with '#'. A file that cannot
// be opened gives an empty table, which the caller has to rule out.
std::vector<std::vector<std::string>> readTable(std::string const& path) {
  std::ifstream file(path);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream stream(line);
    for (std::string cell; std::getline(stream, cell, '\t');) cells.push_back(cell);
    // Reading cells with getline yields none for a trailing empty column, so short rows are padded
    // with empty texts. Callers may then index cells 0 to 6 without checking.
    cells.resize(7);
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace

// Every class index, hash and module text that the class catalogues state
// is checked against what the generated classes answer; a wrong number in the
// schema import or in the numbering shows here.
TEST(Registry, AgreesWithTheClassCatalogue) {
  auto const table = readTable(IFCKX_TEST_DATA_DIR "/class_catalogue.tsv");
  // Without this bound a missing or truncated table would pass, as the loop would have nothing to
  // compare.
  ASSERT_GT(table.size(), 100u);
  for (auto const& cells : table) {
    std::string const& name = cells[0];
    SCOPED_TRACE(name);
    if (name == "KxFileInfo") continue;  // no IFC entity; the trees own it
    auto const* row = rowNamed(name);
    ASSERT_NE(row, nullptr);
    // An empty cell means that the catalogue states nothing for that column, so the check is left
    // out. Columns 1 and 2 are the first and last class index, in decimal; 3 and 4 are the hashes
    // of the name and of its upper-case form, in hexadecimal.
    if (!cells[1].empty()) EXPECT_EQ(row->first, std::stoul(cells[1]));
    if (!cells[2].empty()) EXPECT_EQ(row->last, std::stoul(cells[2]));
    if (!cells[3].empty()) EXPECT_EQ(StringHash(std::string_view(name)).hash, std::stoul(cells[3], nullptr, 16));
    if (!cells[5].empty()) EXPECT_STREQ(row->domain, cells[5].c_str());
    if (!cells[6].empty()) EXPECT_STREQ(row->domainWithLayer, cells[6].c_str());
    if (!cells[4].empty()) {
      std::string upper = name;
      // The cast to unsigned char comes first because toupper is undefined for negative char
      // values.
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_EQ(StringHash(std::string_view(upper)).hash, std::stoul(cells[4], nullptr, 16));
    }
  }
}

TEST(Registry, ClassIndicesNestAndCoverOneToEntityCount) {
  auto const& rows = details::registryRows();
  // One slot more than there are rows, so that the indices, which start at 1, can be used
  // directly; slot 0 stays null.
  std::vector<details::RegistryRow const*> byIndex(rows.size() + 1, nullptr);
  for (auto const& row : rows) {
    ASSERT_GE(row.first, 1u);
    ASSERT_LE(row.last, rows.size());
    // As many rows as there are allowed indices, and no index taken twice: together these checks
    // prove that each index from 1 to the row count is used.
    ASSERT_EQ(byIndex[row.first], nullptr) << row.name;
    byIndex[row.first] = &row;
  }
  // Two intervals are either nested or disjoint.
  for (auto const& a : rows) {
    for (auto const& b : rows) {
      // For example [1, 5] and [3, 8] overlap without either holding the other, so both flags are
      // false and the test fails. A cast that decides by index range needs this nesting.
      bool const disjoint = a.last < b.first || b.last < a.first;
      bool const nested = (a.first <= b.first && b.last <= a.last) || (b.first <= a.first && a.last <= b.last);
      ASSERT_TRUE(disjoint || nested) << a.name << " " << b.name;
    }
  }
  EXPECT_EQ(details::entityClassCount, 876u);
  // The same count is expected in the two tests below, so a change in the set of creatable classes
  // has to be made in all three places.
  EXPECT_EQ(details::creatableClassCount, 743u);
}

TEST(Registry, EveryCreatableClassIsMadeByItsNameWithItsIdentity) {
  std::size_t created = 0;
  for (auto const& row : details::registryRows()) {
    StringHash const key(std::string_view(row.name, row.length));
    auto const object = Factory::objectFromIfcName(key);
    auto const bound = Factory::boundFromIfcName(key);
    ASSERT_TRUE(bound) << row.name;
    EXPECT_EQ(*bound, std::make_pair(unsigned(row.first), unsigned(row.last)));
    // A row without a create function belongs to a class that cannot be instantiated. It still has
    // index bounds, checked just above, but the factory gives no object.
    if (!row.create) {
      EXPECT_EQ(object, nullptr) << row.name;
      continue;
    }
    ++created;
    ASSERT_NE(object, nullptr) << row.name;
    EXPECT_STREQ(object->className(), row.name);
    // Both sides are char pointers, so this compares addresses: the hash has to refer to the very
    // text that className returns, not to an equal copy.
    EXPECT_EQ(object->classNameHash().text, object->className());
    EXPECT_EQ(object->classNameHash().hash, row.hash);
    EXPECT_EQ(object->classNameUpperHash().text, object->classNameUpper());
    EXPECT_EQ(object->classNameUpperHash().length, row.length);
    EXPECT_EQ(object->sortIndexFirst(), row.first);
    EXPECT_EQ(object->sortIndexLast(), row.last);
    EXPECT_EQ(object->domain(), row.domain);  // one static text per module
    // Drops everything up to the first dot, so "A.B" is compared as "B". Where there is no dot,
    // find gives npos, adding 1 wraps to 0, and the whole text is compared.
    EXPECT_EQ(std::string(object->domainWithLayer()).substr(std::string(object->domainWithLayer()).find('.') + 1),
              object->domain());
    EXPECT_EQ(Factory::typeInfoFromIfcName(key), std::type_index(typeid(*object)));
    // The caller is the sole owner: the factory keeps no reference to what it made.
    EXPECT_EQ(object.use_count(), 1);
    EXPECT_EQ(object->shared_from_this(), object);
  }
  EXPECT_EQ(created, 743u);
}

TEST(Registry, KxClassesHoldEveryCreatableClassOnce) {
  auto const& classes = Factory::getKxClasses();
  EXPECT_EQ(classes.size(), 743u);
  // The same address on a second call shows that the map is not rebuilt or copied for each caller.
  EXPECT_EQ(&classes, &Factory::getKxClasses());
  for (auto const& [type, name] : classes) {
    // The round trip from type to name and back also shows that no two types share a name, since a
    // name leads to one type only.
    EXPECT_EQ(Factory::typeInfoFromIfcName(name), type) << name.text;
  }
  auto const wall = classes.find(typeid(shared::buildingelements::KxWall));
  ASSERT_NE(wall, classes.end());
  EXPECT_STREQ(wall->second.text, "IfcWall");
  EXPECT_EQ(wall->second.length, 7u);
  EXPECT_EQ(classes.count(typeid(core::kernel::KxRoot)), 0u);
}

TEST(Registry, RefusedNamesReportAndGiveNothing) {
  struct Case {
    StringHash key;
    char const* quoted;
    bool knownEntity;  // boundFromIfcName answers for abstract classes too
  };
  // A text whose hash is that of another class's name is refused as well:
  // the lookup compares the text once the hash matches.
  StringHash collision("IfcSlab");
  collision.hash = StringHash("IfcWall").hash;
  StringHash wrongHash("IfcWall");
  // The reverse case: the right text with a hash that differs in its lowest bit. It is refused
  // too, so a key has to carry the hash that belongs to its text.
  wrongHash.hash ^= 1;
  Case const cases[] = {
      {StringHash("IfcRoot"), "IfcRoot", true},  {StringHash("IfcProduct"), "IfcProduct", true},
      {StringHash("IFCWALL"), "IFCWALL", false}, {StringHash("KxWall"), "KxWall", false},
      {StringHash("Wall"), "Wall", false},       {StringHash("IfcLabel"), "IfcLabel", false},
      {StringHash(""), "", false},               {collision, "IfcSlab", false},
      {wrongHash, "IfcWall", false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.quoted);
    // Made anew for each case, so the reports compared below are those of this key alone.
    ScopedRecorder recorder;
    std::string const quoted = std::string("(") + c.quoted + ")";
    EXPECT_EQ(Factory::objectFromIfcName(c.key), nullptr);
    EXPECT_FALSE(Factory::typeInfoFromIfcName(c.key));
    EXPECT_EQ(Factory::boundFromIfcName(c.key).has_value(), c.knownEntity);
    // Reports are compared in sequence, so this list follows the order of the three calls above.
    // An abstract class gives two reports, an unknown name three.
    std::vector<RecordedAssert> expected = {
        {0, "Illegal class name or abstract class " + quoted, "zol::kx::Factory::objectFromIfcName", "KxFactory", 0},
        {0, "Illegal class name or abstract class " + quoted, "zol::kx::Factory::typeInfoFromIfcName", "KxFactory", 0}};
    if (!c.knownEntity) {
      expected.push_back({0, "Illegal class name " + quoted, "zol::kx::Factory::boundFromIfcName", "KxFactory", 0});
    }
    EXPECT_EQ(recorder.reports(), expected);
  }
}

TEST(Registry, RefusalsBuildNoReportWhileReportingIsOff) {
  zol::assert::Assert::setEnabled(false);
  std::vector<std::string> seen;
  // The sink holds a reference to the local list, so the previous one is put back before the test
  // returns.
  auto const previous = zol::assert::Assert::setSink([&](zol::assert::AssertInfo const& info) {
    seen.emplace_back(info.message);
  });
  EXPECT_EQ(Factory::objectFromIfcName(StringHash("IfcRoot")), nullptr);
  zol::assert::Assert::setSink(previous);
  EXPECT_TRUE(seen.empty());
}

TEST(Registry, RangeCastFollowsClassIndices) {
  using shared::buildingelements::KxWall;
  using shared::buildingelements::KxWallStandardCase;
  std::shared_ptr<KxBase> const standardCase = std::make_shared<KxWallStandardCase>();
  std::shared_ptr<KxBase> const wall = std::make_shared<KxWall>();
  EXPECT_EQ(dynamicPointerCast<KxWall>(standardCase).get(), standardCase.get());
  // The expected address is found by going down to the real class and up again, so the cast has to
  // yield the KxRoot part of that object.
  EXPECT_EQ(dynamicPointerCast<core::kernel::KxRoot>(standardCase).get(),
            static_cast<core::kernel::KxRoot*>(static_cast<KxWallStandardCase*>(standardCase.get())));
  // The index of a plain wall lies outside the narrower range of KxWallStandardCase, so the
  // downcast gives null.
  EXPECT_EQ(dynamicPointerCast<KxWallStandardCase>(wall), nullptr);
  EXPECT_EQ(dynamicPointerCast<KxWall>(nullptr), nullptr);
  auto const cast = dynamicPointerCast<KxWall>(standardCase);
  EXPECT_EQ(standardCase.use_count(), 2);  // the result shares ownership
}

TEST(Registry, FileInfoStandsOutsideTheEntityClasses) {
  auto const info = std::make_shared<tree::KxFileInfo>();
  // These indices lie far above those of the entity classes, so no entity's range takes in a
  // KxFileInfo; the cast to KxRoot below fails for that reason.
  EXPECT_EQ(info->sortIndexFirst(), 10000u);
  EXPECT_EQ(info->sortIndexLast(), 10001u);
  EXPECT_STREQ(info->className(), "KxFileInfo");
  EXPECT_EQ(info->classNameUpperHash().text, info->classNameUpper());
  EXPECT_EQ(info->classNameHash().hash, StringHash("KxFileInfo").hash);
  EXPECT_STREQ(info->domain(), "");
  EXPECT_STREQ(info->domainWithLayer(), "");
  EXPECT_EQ(dynamicPointerCast<core::kernel::KxRoot>(info), nullptr);
  EXPECT_EQ(info->getLocalValue(std::string("Name")).index(), 0u);
  EXPECT_FALSE(info->setAttributeFromString("Name", "x"));

  // Takes the reports of the two refused lookups below; their texts are not compared here.
  ScopedRecorder recorder;
  EXPECT_EQ(Factory::objectFromIfcName(StringHash("KxFileInfo")), nullptr);
  EXPECT_FALSE(Factory::boundFromIfcName(StringHash("KxFileInfo")));

  // Visited as a KxBase only.
  struct Visits : KxVisitorBase {
    int base = 0;
    void visit(KxBase const&) override { ++base; }
  } visits;
  static_cast<KxBase const&>(*info).accept(visits);
  EXPECT_EQ(visits.base, 1);
}
