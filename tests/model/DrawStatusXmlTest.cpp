// The draw status's XML file: written and read back against a model built
// again with the same GlobalIds, the document's exact form, what the reader
// matches, and hostile texts refused without harm.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "DrawStatusModel.h"
#include "KxDrawStatus.h"
#include "KxFactory.h"
#include "zol/Core/Assert/Assert.h"

using namespace drawstatustest;
using zol::assert::ScopedRecorder;
using zol::kx::DrawStatus;

namespace {

/// A key as text that does not depend on the model it came from.
std::string describe(Key const& key) {
  if (auto const* object = std::get_if<DrawStatus::ObjectKey>(&key))
    return "object " + object->lock()->getGuid().toString(false);
  if (auto const* context = std::get_if<DrawStatus::ContextKey>(&key)) {
    auto const held = context->lock();
    return "context " + held->ContextIdentifier().value_or("-") + "/" + held->ContextType().value_or("-") + "/" +
           (held->sortIndexFirst() == KxGeometricRepresentationSubContext::classIndexFirst ? "sub" : "main");
  }
  auto const& classes = zol::kx::Factory::getKxClasses();
  return std::string("class ") + classes.at(std::get<std::type_index>(key)).text;
}

/// The keys and states of a status, key by key, as texts.
std::map<std::string, std::string> contentOf(DrawStatus const& status) {
  std::map<std::string, std::string> content;
  for (auto const& key : status.getDisabledStates()) content["disabled " + describe(key)] = "";
  for (auto const& [key, state] : status.representationStates())
    content["state " + describe(key)] = state == DrawStatus::Transparent ? "Transparent" : "Wireframe";
  return content;
}

std::optional<DrawStatus> read(Data const& model, std::string const& text) {
  std::istringstream in(text);
  return DrawStatus::deserialize(model, in, "status.xml");
}

std::string document(std::string const& disabled, std::string const& states = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KxDrawStatus><DisabledItems>" + disabled +
         "</DisabledItems><representationStates>" + states + "</representationStates></KxDrawStatus>";
}

std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

}  // namespace

// Saved against one model and read against another built alike, the status
// holds the same keys and states: objects, contexts with and without
// identifier and type, classes, both display states.
TEST(DrawStatusXml, RoundTripAgainstAModelBuiltAgain) {
  SmallModel original;
  DrawStatus status = DrawStatus::createDefaultForProject(*original.model);
  status.setEnabled(std::set<Key>{objectKey(*original.wallA), objectKey(*original.wallType),
                                  contextKey(*original.bareContext), contextKey(*original.context)},
                    false);
  status.setRepresentationState(std::set<Key>{objectKey(*original.slab), contextKey(*original.body)},
                                DrawStatus::Transparent);
  status.setRepresentationState(std::set<Key>{classKey<KxWall>(), contextKey(*original.bareContext)},
                                DrawStatus::Wireframe);
  ASSERT_EQ(contentOf(status).size(), 6u + 2u + 4u + 4u);  // default classes, default sub-contexts, 4 + 4 set here

  std::ostringstream out;
  ASSERT_TRUE(status.serialize(out));
  SmallModel again;
  auto const loaded = read(*again.model, out.str());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(contentOf(*loaded), contentOf(status));
  EXPECT_FALSE(loaded->isEnabled(objectKey(*again.wallA)));
  EXPECT_FALSE(loaded->shouldDraw(*again.wallB));  // through its type
  EXPECT_EQ(loaded->getRepresentationState(objectKey(*again.slab)), DrawStatus::Transparent);
}

TEST(DrawStatusXml, EmptyStatusDocument) {
  SmallModel m;
  std::ostringstream out;
  ASSERT_TRUE(DrawStatus().serialize(out));
  EXPECT_EQ(out.str(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<KxDrawStatus>\n"
            "  <DisabledItems />\n"
            "  <representationStates />\n"
            "</KxDrawStatus>\n");
  auto const loaded = read(*m.model, out.str());
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->getDisabledStates().empty());
  EXPECT_TRUE(loaded->representationStates().empty());
}

TEST(DrawStatusXml, ElementsAndAttributesAsWritten) {
  SmallModel m;
  DrawStatus status;
  status.setEnabled(std::set<Key>{objectKey(*m.wallA), contextKey(*m.bareContext), classKey<KxOpeningElement>()},
                    false);
  status.setRepresentationState(contextKey(*m.body), DrawStatus::Wireframe);
  std::ostringstream out;
  ASSERT_TRUE(status.serialize(out));
  std::string const text = out.str();
  for (std::string const expected :
       {"<DisabledIfcRoot guid=\"" + fixedGuid(3).toString(false) + "\" />", std::string("<DisabledContext />"),
        std::string("<DisabledClass name=\"IfcOpeningElement\" />"),
        std::string("<WireframeIfcContext identifier=\"Body\" type=\"Model\" />")})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // objects before contexts before classes
  EXPECT_LT(text.find("DisabledIfcRoot"), text.find("DisabledContext"));
  EXPECT_LT(text.find("DisabledContext"), text.find("DisabledClass"));
}

// A failed stream is reported as a failure, not as success.
TEST(DrawStatusXml, SerializeReportsAFailedStream) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  EXPECT_FALSE(DrawStatus().serialize(out));
}

TEST(DrawStatusXml, ReaderMatchesContextsAndReadsNestedLists) {
  SmallModel m;
  auto const twin = subContextOf(*m.model, m.context, "Axis");  // same identifier and type as m.axis
  auto const loaded = read(*m.model,
                           "<KxDrawStatus><wrapper><DisabledItems>"
                           "<DisabledContext identifier=\"Axis\" type=\"Model\"/>"
                           "<DisabledContext/>"
                           "<DisabledContext identifier=\"axis\" type=\"Model\"/>"
                           "</DisabledItems></wrapper>"
                           "<representationStates><!-- a comment -->text"
                           "<TransparentIfcClass name=\"IfcSlab\"/></representationStates></KxDrawStatus>");
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->isEnabled(contextKey(*m.axis)));
  EXPECT_FALSE(loaded->isEnabled(contextKey(*twin)));
  EXPECT_FALSE(loaded->isEnabled(contextKey(*m.bareContext)));
  EXPECT_TRUE(loaded->isEnabled(contextKey(*m.body)));
  EXPECT_TRUE(loaded->isEnabled(contextKey(*m.context)));
  EXPECT_EQ(loaded->getDisabledStates().size(), 3u);
  EXPECT_EQ(loaded->getRepresentationState(*m.slab), DrawStatus::Transparent);
}

// Elements that name nothing, or are not understood, are skipped with a
// report where one is due; what was read before and after them stays.
TEST(DrawStatusXml, SkippedElementsAndTheirReports) {
  SmallModel m;
  ScopedRecorder recorder;
  auto const loaded = read(*m.model, document("<DisabledIfcRoot/>"
                                              "<DisabledClass/>"
                                              "<DisabledClass name=\"IfcNoSuchThing\"/>"
                                              "<DisabledThing/>"
                                              "<DisabledIfcRoot guid=\"" +
                                                  fixedGuid(99).toString(false) +
                                                  "\"/>"
                                                  "<DisabledIfcRoot guid=\"" +
                                                  fixedGuid(4).toString(false) + "\"/>",
                                              "<WireframeIfcRoot/><BlueIfcRoot/>"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->getDisabledStates(), std::set<Key>{objectKey(*m.wallB)});
  auto const messages = messagesOf(recorder);
  for (std::string const expected :
       {"Missing attribute guid on DisabledIfcRoot", "Missing attribute name on DisabledClass",
        "Unknown element DisabledThing", "Missing attribute guid on WireframeIfcRoot", "Unknown element BlueIfcRoot"})
    EXPECT_NE(std::find(messages.begin(), messages.end(), expected), messages.end()) << expected;
}

// Outside text cannot make the reader load anything, grow without bound or
// reach an object it does not name exactly. Whole documents that are unsafe or
// malformed give no status; an element whose GlobalId is null or malformed
// names nothing and the rest of the document is read.
TEST(DrawStatusXml, HostileTexts) {
  SmallModel m;
  std::string const wallB = "<DisabledIfcRoot guid=\"" + fixedGuid(4).toString(false) + "\"/>";
  std::string const laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE KxDrawStatus [<!ENTITY a \"lol\">"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
      "<KxDrawStatus><DisabledItems><DisabledClass name=\"&e;\"/></DisabledItems></KxDrawStatus>";
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<DisabledItems>";
  for (int i = 0; i < 100000; ++i) deep += "</DisabledItems>";
  std::string const big = document(wallB + "<!--" + std::string(20u << 20, 'x') + "-->");
  std::string notUtf8 = document("<DisabledClass name=\"IfcWall\xff\xfe\"/>");

  struct Case {
    char const* name;
    std::string text;
    bool refused;  // no status at all; otherwise a status where only wall B is disabled
  };
  std::vector<Case> const cases{
      {"external entity",
       "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///outside/secret.txt\">]>"
       "<KxDrawStatus><DisabledItems><DisabledClass name=\"&x;\"/></DisabledItems></KxDrawStatus>",
       true},
      {"billion laughs", laughs, true},
      {"nesting 100,000 deep", "<KxDrawStatus>" + deep + "</KxDrawStatus>", true},
      {"20 MiB file", big, true},
      {"root of another name", "<DrawStatus><DisabledItems>" + wallB + "</DisabledItems></DrawStatus>", true},
      {"non-UTF-8 bytes", notUtf8, true},
      {"not well-formed", "<KxDrawStatus><DisabledItems></KxDrawStatus>", true},
      {"empty text", "", true},
      {"two roots", document(wallB) + "<KxDrawStatus/>", true},
      {"GUID of 32 zeros", document(wallB + "<DisabledIfcRoot guid=\"00000000000000000000000000000000\"/>"), false},
      {"null GUID with dashes", document(wallB + "<DisabledIfcRoot guid=\"00000000-0000-0000-0000-000000000000\"/>"),
       false},
      {"empty GUID", document(wallB + "<DisabledIfcRoot guid=\"\"/>"), false},
      {"GUID too short", document(wallB + "<DisabledIfcRoot guid=\"00000003\"/>"), false},
      {"GUID with a bad digit",  // would read as wall A's GlobalId if the bad digit counted as 0
       document(wallB + "<DisabledIfcRoot guid=\"00000g03-0000-0000-0000-00000000005a\"/>"), false},
      {"GUID without its dashes", document(wallB + "<DisabledIfcRoot guid=\"00000003x0000x0000x0000x00000000005a\"/>"),
       false},
      {"GUID in the IFC form", document(wallB + "<DisabledIfcRoot guid=\"0000003000000000000001Q\"/>"), false},
      {"attributes missing", document(wallB + "<DisabledIfcRoot/><DisabledClass/>", "<TransparentIfcClass/>"), false},
      {"class name with an entity reference", document(wallB + "<DisabledClass name=\"Ifc&amp;Wall\"/>"), false},
  };
  for (auto const& c : cases) {
    ScopedRecorder recorder;
    auto const loaded = read(*m.model, c.text);
    if (c.refused) {
      EXPECT_FALSE(loaded) << c.name;
      continue;
    }
    ASSERT_TRUE(loaded) << c.name;
    EXPECT_EQ(loaded->getDisabledStates(), std::set<Key>{objectKey(*m.wallB)}) << c.name;
    EXPECT_TRUE(loaded->representationStates().empty()) << c.name;
  }
}

// A character reference to a character that XML does not allow makes the file
// not well-formed: it is refused like any other such file. References to
// allowed characters, and reference-like text in comments, are read.
TEST(DrawStatusXml, CharacterReferencesToForbiddenCharactersAreRefused) {
  SmallModel m;
  std::string const wallB = "<DisabledIfcRoot guid=\"" + fixedGuid(4).toString(false) + "\"/>";
  ASSERT_TRUE(read(*m.model, document(wallB)));
  // Files that disable wall B and hold the reference at the end of a class
  // name, a GlobalId, a context identifier (each element led by the extra
  // attributes given) or of the text between elements.
  auto const placed = [&](std::string const& reference, std::string const& extra) {
    return std::vector<std::string>{
        document(wallB + "<DisabledClass" + extra + " name=\"IfcWall" + reference + "\"/>"),
        document(wallB + "<DisabledIfcRoot" + extra + " guid=\"" + fixedGuid(3).toString(false) + reference + "\"/>"),
        document(wallB + "<DisabledContext" + extra + " identifier=\"Axis" + reference + "\" type=\"Model\"/>"),
        document(wallB + reference)};
  };
  struct Case {
    char const* reference;
    bool refused;
  };
  Case const cases[] = {
      {"&#0;", true},        {"&#x0;", true},        {"&#x00000;", true},    {"&#1;", true},
      {"&#x8;", true},       {"&#x1F;", true},       {"&#xD800;", true},     {"&#xDFFF;", true},
      {"&#xFFFE;", true},    {"&#xFFFF;", true},     {"&#x110000;", true},   {"&#1114112;", true},
      {"&#99999999999999999999;", true},             {"&#x41;", false},      {"&#65;", false},
      {"&#x9;", false},      {"&#xA;", false},       {"&#xD;", false},       {"&#x20;", false},
      {"&#xD7FF;", false},   {"&#xE000;", false},    {"&#xFFFD;", false},    {"&#x10000;", false},
      {"&#x10FFFF;", false}, {"&#x0000041;", false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.reference);
    ScopedRecorder recorder;
    std::string const reference = c.reference;
    // In a class name the reference would disable a class; in a GlobalId it
    // would name wall A; in a context identifier the axis context; as text
    // between elements it is read over.
    for (std::string const& text : placed(reference, "")) {
      auto const status = read(*m.model, text);
      EXPECT_EQ(!status, c.refused) << text;
      if (status) EXPECT_EQ(status->getDisabledStates(), std::set<Key>{objectKey(*m.wallB)}) << text;
    }
  }
  // Not a reference inside a comment or a CDATA section.
  for (std::string const& text :
       {document(wallB + "<!-- &#0; -->"), document(wallB + "<![CDATA[&#0;]]>")}) {
    auto const status = read(*m.model, text);
    ASSERT_TRUE(status) << text;
    EXPECT_EQ(status->getDisabledStates(), std::set<Key>{objectKey(*m.wallB)}) << text;
  }
  // Inside an attribute value, what looks like a comment, a CDATA section or
  // a processing instruction is plain text: a reference after it is decoded
  // like any other, so it is judged like any other.
  for (char const* markup : {"<!--", "<?", "<![CDATA["}) {
    SCOPED_TRACE(markup);
    for (std::string const& text : placed("&#0;", std::string(" z=\"") + markup + "\"")) {
      ScopedRecorder recorder;
      EXPECT_FALSE(read(*m.model, text)) << text;
    }
  }
}

TEST(DrawStatusXml, RefusalsAreReported) {
  SmallModel m;
  ScopedRecorder recorder;
  EXPECT_FALSE(read(*m.model, "<KxDrawStatus>"));
  EXPECT_FALSE(read(*m.model, "<Other/>"));
  EXPECT_EQ(messagesOf(recorder),
            (std::vector<std::string>{"Could not parse XML file status.xml", "Error in KxDrawStatus xml file"}));
  ASSERT_EQ(recorder.reports().size(), 2u);
  EXPECT_EQ(recorder.reports()[0].function, "zol::kx::DrawStatus::deserialize");
}
