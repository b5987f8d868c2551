/*
 * Checks small value types and services: text hashes, exceptions, logical values, events, property
 * ids and values, case-aware comparison and localized texts. Expected hashes are fixed numbers,
 * some checked while compiling and the rest at run time. Where a misuse must be reported, a
 * ScopedRecorder is alive during the call and its list is then compared with the expected reports.
 * The localization test works on static dictionaries shared by the whole process, so it clears
 * them before and after use.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "zol/Core/Exception.h"
#include "zol/Core/LogicalValue.h"
#include "zol/Core/StringHash.h"
#include "zol/Core/String/StringCompare.h"
#include "zol/Core/Utilities/Events/EventHandlerContainer.h"
#include "zol/Object/PropertyId.h"
#include "zol/Object/PropertyValue.h"
#include "zol/Resource/Localization/Localization.h"

using zol::StringHash;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;

// The literal form is evaluated when the library is built.
static_assert(StringHash("IfcWall").hash == 0x99ECC1DBu);
// The closing zero of the literal is not counted: the array has 8 characters, the length is 7.
static_assert(StringHash("IfcWall").length == 7);
// With no bytes to mix in, the result is the FNV-1a start value itself.
static_assert(StringHash::computeHash("") == 0x811C9DC5u);

// Builds each hash from a std::string and from a string_view and expects the same number, so the
// two forms can be used interchangeably as keys. Upper and lower case give different hashes:
// nothing is folded before hashing.
TEST(StringHash, AllFormsGiveTheFnv1aOfTheBytes) {
  struct Case {
    std::string_view text;
    std::uint32_t hash;
  };
  for (auto const& c : {Case{"", 0x811C9DC5u}, Case{"IfcWall", 0x99ECC1DBu}, Case{"IFCWALL", 0x7BD1647Bu},
                        Case{"IfcActorRole", 0x6D2F9F54u}, Case{"IFCACTORROLE", 0x05FBEC74u},
                        Case{"IfcCartesianTransformationOperator3DnonUniform", 0xDB3CF668u}}) {
    // A named string is needed here: the hash keeps a pointer to the caller's characters, as the
    // check of fromString.text shows, so the string has to outlive it.
    std::string const text(c.text);
    StringHash const fromString(text), fromView(c.text);
    EXPECT_EQ(fromString.hash, c.hash) << c.text;
    EXPECT_EQ(fromView.hash, c.hash) << c.text;
    EXPECT_EQ(fromString.text, text.data());
    EXPECT_EQ(fromView.length, c.text.size());
  }
}

TEST(StringHash, BytesAreTakenUnsignedAndTheTextNeedNotEndInZero) {
  // 0xFF taken as signed would be -1 and give another hash.
  EXPECT_EQ(StringHash(std::string_view("\xFF", 1)).hash, (0x811C9DC5u ^ 0xFFu) * 0x01000193u);
  // The view covers 7 of the 11 characters. A hash that read on to the closing zero would take in
  // "Type" as well and differ from that of "IfcWall".
  std::string_view const prefix("IfcWallType", 7);
  EXPECT_EQ(StringHash(prefix).hash, StringHash("IfcWall").hash);
}

TEST(CoreTypes, ExceptionAndLogicalValue) {
  try {
    throw zol::exception("Not of correct type");
  } catch (std::exception const& e) {
    EXPECT_STREQ(e.what(), "Not of correct type");
  }
  EXPECT_EQ(static_cast<int>(zol::LogicalValue::Unknown), -1);
  // The number passes through the enum and back unchanged, so a cast from an integer neither
  // clamps it nor turns it into Unknown.
  EXPECT_EQ(static_cast<int>(static_cast<zol::LogicalValue>(7)), 7);  // stays representable
}

TEST(Events, HandlersRunInOrderWithIdsFromOne) {
  zol::Event<void, void> event;
  std::string calls;
  EXPECT_EQ(event.iHandlerAdd([&] { calls += 'a'; }), 1);
  EXPECT_EQ(event.iHandlerAdd([&] { calls += 'b'; }), 2);
  EXPECT_EQ(event.iHandlerAdd([&] { calls += 'c'; }), 3);
  // Removing the middle handler leaves the order of the others alone. The next id is 4, not the
  // freed 2, so an old id can't come to mean a newer handler.
  event.vHandlerRemove(2);
  EXPECT_EQ(event.iHandlerAdd([&] { calls += 'd'; }), 4);  // ids are never reused
  event.notify();
  EXPECT_EQ(calls, "acd");
}

TEST(Events, SenderEventPassesItselfAndCopiesOfTheArguments) {
  struct Owner {
    // The event is given the address of its owner while the owner is being constructed; sender()
    // later returns that same address.
    zol::Event<Owner, void, std::vector<int> const, int> changed{this};
  } owner;
  std::vector<int> seen;
  // A handler of an event with a sender gets the event first and then the arguments. Here keys
  // arrives as {1, 2} and op as 3, which are joined to {1, 2, 3}.
  owner.changed.iHandlerAdd([&](auto& event, std::vector<int> const keys, int op) {
    EXPECT_EQ(event.sender(), &owner);
    seen = keys;
    seen.push_back(op);
  });
  owner.changed.notify({1, 2}, 3);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

  zol::Event<void, void> empty;
  // An empty function is accepted when it is added; the failure comes at the notification, as the
  // exception std::function throws when called empty.
  empty.iHandlerAdd(nullptr);
  EXPECT_THROW(empty.notify(), std::bad_function_call);
}

// Whether an unknown id is reported depends on whether a handler was ever added, not on whether
// one is still registered.
TEST(Events, RemovingAnUnknownIdIsReportedOnceHandlersExist) {
  ScopedRecorder recorder;
  zol::Event<void, void> event;
  event.vHandlerRemove(1);  // no list yet: nothing to report
  EXPECT_TRUE(recorder.reports().empty());
  int const id = event.iHandlerAdd([] {});
  event.vHandlerRemove(id);
  // The second removal finds the handler list empty but existing, so this is the call that gives
  // the single expected report.
  event.vHandlerRemove(id);
  std::vector<RecordedAssert> const expected{
      {0, "Event handler doesn't exist",
       "zol::EventHandlerContainerCommon<class zol::EventHandlerContainer<void,void>,void,void>::vHandlerRemove",
       "Core/Utilities/Events/EventHandlerContainer", 101}};
  EXPECT_EQ(recorder.reports(), expected);
}

TEST(Object, PropertyIdComparesByLengthAndBytes) {
  using zol::object::PropertyId;
  static std::string const globalIdName = "GlobalId";
  PropertyId const id = globalIdName;  // attribute-name statics may be plain strings
  EXPECT_TRUE(id == globalIdName);
  EXPECT_TRUE(globalIdName == id);
  EXPECT_TRUE(id == "GlobalId");
  EXPECT_TRUE(id == std::string_view("GlobalId"));
  // The view ends before the X, so a comparison that ignored the length and read on would fail
  // here.
  EXPECT_TRUE(id == PropertyId(std::string_view("GlobalIdX", 8)));
  EXPECT_FALSE(id == "globalid");   // case-sensitive
  EXPECT_FALSE(id == "GlobalId ");  // nothing trimmed
  // An empty literal and an empty string have different addresses, yet count as equal.
  EXPECT_TRUE(PropertyId("") == PropertyId(std::string()));
}

// A value is read back by the exact type it holds. A mismatch is reported and answered with the
// empty value of the requested type, without converting and without throwing.
TEST(Object, PropertyValueGetReportsAndGivesTheNeutralValue) {
  using zol::object::PropertyValue;
  EXPECT_EQ(PropertyValue().index(), 0u);
  // A character pointer converts to bool by a built-in conversion, which overload resolution
  // prefers to building a std::string, so text needs separate care to be stored as text.
  EXPECT_EQ(PropertyValue("text").getType(), typeid(std::string));  // never bool
  EXPECT_EQ(PropertyValue(true).getType(), typeid(bool));
  EXPECT_EQ(PropertyValue(std::int64_t{5}).index(), 2u);
  EXPECT_EQ(PropertyValue(std::optional<double>(2.5)).get<std::optional<double>>(), 2.5);
  EXPECT_EQ(PropertyValue(1.5).get<double>(), 1.5);

  {
    ScopedRecorder recorder;
    PropertyValue const text("abc");
    EXPECT_EQ(text.get<double>(), 0.0);
    EXPECT_EQ(text.get<std::optional<std::string>>(), std::nullopt);
    // The stored 3 is not converted to true; the type differs, so the answer is false.
    EXPECT_EQ(PropertyValue(3).get<bool>(), false);
    RecordedAssert const report{0, "Property value doesn't hold the given type.", "zol::object::PropertyValue::get",
                                "Object/PropertyValue", 97};
    // Three mismatched reads give three equal reports; repeated ones are not merged.
    EXPECT_EQ(recorder.reports(), std::vector<RecordedAssert>(3, report));
  }
  // The stored 1.5 is not cut to 1: a mismatch gives 0 even between number types.
  EXPECT_EQ(PropertyValue(1.5).get<std::int32_t>(), 0);  // same result with reports off
}

TEST(String, StringUpdateAndCaseAwareCompare) {
  using namespace zol::str::details;
  std::string_view const mixed("Body - Detail\xC4");
  // Letters A to Z become lower case while the byte 0xC4 passes through unchanged.
  EXPECT_EQ((stringUpdate<1, char>(mixed.data(), mixed.size())), "body - detail\xC4");

  struct Case {
    std::string_view a, b;
    int level;
    CompareResult expected;
  };
  // Level 0 compares bytes as they are, level 1 ignores ASCII case. At level 0 "Body" is greater
  // than "BODY" because 'o' (0x6F) follows 'O' (0x4F). When one text begins the other, the shorter
  // is Less.
  for (auto const& c : {Case{"Body", "BODY", 1, Equal}, Case{"FootPrint", "footprint", 1, Equal},
                        Case{"Body", "BODY", 0, Greater}, Case{"Body", "Body", 0, Equal},
                        Case{"Body", "Body - Detail", 1, Less}, Case{"Annotation", "Axis", 1, Less},
                        Case{"a\x80", "a\x7F", 0, Greater},  // bytes compare unsigned
                        Case{"\xC4", "\xE4", 1, Less}})       // no folding beyond ASCII
    EXPECT_EQ(compare<char>(c.a, c.b, c.level), c.expected) << c.a << " / " << c.b << " level " << c.level;
}

TEST(Localization, FirstContextWithTheKeyDecidesElseFallback) {
  using zol::localization::Dictionaries;
  using zol::resource::localization::getAdminInstance;
  // The dictionaries outlive a single test, so entries left by another one would make the
  // emptiness check below fail.
  Dictionaries::clear();
  auto const& admin = getAdminInstance();
  EXPECT_TRUE(Dictionaries::getContexts("IFC").empty());
  EXPECT_EQ(admin.localizeInContexts(Dictionaries::getContexts("IFC"), "Name", [] { return std::string("Name"); }),
            "Name");

  // The order of this list is the order of the search: IFC_de is asked before IFC_en.
  Dictionaries::setContexts("IFC", {"IFC_de", "IFC_en"});
  Dictionaries::setContexts("KxModelUi", {"Ui"});
  Dictionaries::addTranslation("IFC_en", "Name", "Name (en)");
  Dictionaries::addTranslation("IFC_de", "Description", "Beschreibung");
  Dictionaries::addTranslation("IFC_en", "Description", "Description (en)");
  Dictionaries::addTranslation("Ui", "BoundedValue_Min", "Minimum");

  auto const& ifc = Dictionaries::getContexts("IFC");
  auto fallback = [] { return std::string("fallback"); };
  // Both contexts know "Description" and the first wins. "Name" is missing from IFC_de, so the
  // search goes on to IFC_en; "Tag" is in neither and reaches the fallback.
  EXPECT_EQ(admin.localizeInContexts(ifc, "Description", fallback), "Beschreibung");
  EXPECT_EQ(admin.localizeInContexts(ifc, "Name", fallback), "Name (en)");
  EXPECT_EQ(admin.localizeInContexts(ifc, "Tag", fallback), "fallback");
  // Without a fallback function the key itself is returned.
  EXPECT_EQ(admin.localizeInContexts(ifc, "Tag", nullptr), "Tag");
  // Asking a single context tells a missing key apart from a translation by returning no value,
  // where the list search would give a text.
  EXPECT_EQ(admin.localizeInContext("Ui", "BoundedValue_Max"), std::nullopt);
  // localize takes the name under which contexts were set, not a context: "KxModelUi" leads to
  // "Ui". An unknown name or key gives the key back.
  EXPECT_EQ(zol::localize("KxModelUi", "BoundedValue_Min"), "Minimum");
  EXPECT_EQ(zol::localize("KxModelUi", "BoundedValue_Max"), "BoundedValue_Max");
  EXPECT_EQ(zol::localize("Unknown", "BoundedValue_Min"), "BoundedValue_Min");
  Dictionaries::clear();
  EXPECT_EQ(zol::localize("KxModelUi", "BoundedValue_Min"), "BoundedValue_Min");
}
