/*
 * Checks an XML node tree: reading text into it, writing it back, looking up and copying nodes.
 * Most tests parse a short text into a root node and compare a one-line outline of the tree, so
 * reading is judged without the writer. Settings go in and errors come out through the same
 * CXXmlParseInfo object, which stays marked as failed once a parse has failed, so tests take a
 * fresh one per case. Sizes, nesting depth and the end of the buffer are pushed to their limits in
 * separate tests.
 */
#include <windows.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "utility/XScopeExit.h"
#include "utility/XXmlNode.h"

namespace {

// The tree in a form that owes nothing to the writer: name[attribute=value]{text}(child,child).
std::wstring Outline(const CXXmlNode& node) {
    // For example, <a x='1'>t<b/><c/></a> becomes a[x=1]{t}(b,c). The walk also checks the owner
    // and parent pointers, so a test that compares outlines covers the links too.
    std::wstring outline = node.name;
    for (const auto& attribute : node.GetAttributes()) {
        EXPECT_EQ(attribute->owner, &node);
        outline += L'[' + attribute->name + L'=' + attribute->value + L']';
    }
    if (!node.text.empty()) outline += L'{' + node.text + L'}';
    for (const auto& child : node.GetChildren()) {
        EXPECT_EQ(child->parent, &node);
        // The first child writes the opening parenthesis and later ones a comma; the return below
        // closes it only if there were children.
        outline += (child == node.GetChildren().front() ? L'(' : L',') + Outline(*child);
    }
    return node.GetChildCount() ? outline + L')' : outline;
}

// The settings are taken by value, so a shared default passed in is not changed by the parse.
std::wstring OutlineOf(const wchar_t* xml, CXXmlParseInfo info = {}) {
    CXXmlNode root;
    root.Parse(xml, info);
    EXPECT_FALSE(info.failed) << xml;
    return Outline(root);
}

std::wstring Repeated(std::wstring_view text, int count) {
    std::wstring repeated;
    // The count must not be negative, as it would turn into a huge size here.
    repeated.reserve(text.size() * count);
    while (count-- > 0) repeated += text;
    return repeated;
}

// Follows the last child only, which is enough for a chain of single children. A leaf counts as 1.
int DepthOf(const CXXmlNode& node) {
    return node.GetChildCount() ? 1 + DepthOf(*node.GetChildren().back()) : 1;
}

TEST(XXmlParser, ReadsElementsAttributesTextAndMarkup) {
    // A node keeps one run of text: blanks before further markup are dropped and the first run
    // left wins. In <a>x<b/>y<c/></a> that is x; in the fourth row the blanks before <b/> go, but
    // the line break before the end tag stays. Entities are decoded once, so &amp;lt; ends as
    // &lt;, and unknown names, including &LT;, stay as written.
    const struct {
        const wchar_t *xml, *outline;
    } cases[] = {
        {LR"(<a x='"1' y = "'&gt;" z=3 w >t</a>)", LR"(a[x="1][y='>][z=3][w=]{t})"},
        {L"<a>x<b/>y<c\n/></a>", L"a{x}(b,c)"},
        {L"<a> <b>\\</b>y</a>", L"a{y}(b{\\})"},
        {L"<a>\n\t<b/>\n</ a>", L"a{\n}(b)"},
        {L"<a>&amp;lt;&copy;&quot;&apos;&LT;</a>", L"a{&lt;&copy;\"'&LT;}"},
        {L"<a><b/><!-- <&amp; --><![cdata[<c/>]]><d/></a>",
         L"a(b,#COMMENT{ <&amp; },#CDATA{<c/>},d)"},
        {L"junk<?xml version='1.0'?> <!-- <x/> --><![CDATA[y]]><a/><b/>", L"a"},
        {L"<a><?skipped?>t<?skipped?></a>", L"a{t}"},
        {L"<a><?skipped?> <?skipped?>\n<b/></a>", L"a(b)"},
    };
    for (const auto& [xml, outline] : cases) EXPECT_EQ(OutlineOf(xml), outline);
}

TEST(XXmlParser, EndsANameAtAnyWhiteSpace) {
    for (const wchar_t blank : std::wstring_view(L" \t\n\v\f\r")) {
        const std::wstring xml = std::wstring(L"<a") + blank + L"x='1'>t</a>";
        EXPECT_EQ(OutlineOf(xml.c_str()), L"a[x=1]{t}") << static_cast<int>(blank);
    }
}

TEST(XXmlParser, FollowsItsSettings) {
    // Trimming reaches attribute values and text but leaves the blanks inside a comment.
    EXPECT_EQ(OutlineOf(L"<a x=' 1 '> t <!-- c --></a>", {.trim = true}),
              L"a[x=1]{t}(#COMMENT{ c })");
    EXPECT_EQ(OutlineOf(L"<a>&lt;</a>", {.decode = false}), L"a{&lt;}");
    EXPECT_EQ(OutlineOf(L"<a>&lt;</a>", {.entityTable = nullptr}), L"a{&lt;}");
    // The stray </x> is passed over and b stays open, so c becomes its child.
    EXPECT_EQ(OutlineOf(L"<a><b></x><c/></b></a>", {.lenientEndTags = true}), L"a(b(c))");
    EXPECT_EQ(OutlineOf(LR"(<a x='1\'2'>\<b\\</a>)", g_XmlDefaultParseInfo), LR"(a[x=1'2]{<b\})");
}

TEST(XXmlParser, ReturnsWhereItStopped) {
    const struct {
        const wchar_t *xml, *rest;
    } cases[] = {
        {L"<a/>rest", L"rest"},  {L"<a>t</a>rest", L"rest"}, {L"<a>text", L""},
        {L"x</a>", L"</a>"},     {L"no markup", nullptr},    {L"<a x='1", nullptr},
        {L"<a><!-- c", nullptr}, {L"<a", nullptr},
    };
    // A null result does not by itself mean an error: text that ends inside a tag, or has no
    // markup, returns null with failed still false.
    for (const auto& [xml, rest] : cases) {
        CXXmlParseInfo info;
        EXPECT_STREQ(CXXmlNode().Parse(xml, info), rest) << xml;
        EXPECT_FALSE(info.failed) << xml;
    }
}

TEST(XXmlParser, RecordsTheFirstErrorAndKeepsWhatWasRead) {
    const struct {
        const wchar_t* xml;
        int code;
        const wchar_t *rest, *text, *outline;
    } cases[] = {
        {L"<a/x>", 1, L"x>", L"Element must be closed.", L"a"},
        {L"<a>t</ a", 2, L"a", L"it must be closed with </a>", L"a{t}"},
        {L"<a><b></a>!", 3, L"!", L"'<b> ... </a>' is not wel-formed.", L"a(b)"},
        {L"<a x='1' b></a>", 4, L"b></a>", L"<a> attribute has error ", L"a[x=1]"},
    };
    for (const auto& [xml, code, rest, text, outline] : cases) {
        CXXmlNode root;
        // This child must be gone from the outline, since a parse replaces what the node held.
        root.AddChild(L"from an earlier parse", L"");
        CXXmlParseInfo info;
        EXPECT_EQ(root.Parse(xml, info), nullptr) << xml;
        EXPECT_EQ(Outline(root), outline);

        // A second faulty text with the same info must not overwrite the first error. In the first
        // row both have code 1, but the position must still be x> and not error>.
        CXXmlNode().Parse(L"<second/error>", info);
        EXPECT_TRUE(info.failed) << xml;
        EXPECT_EQ(static_cast<int>(info.errorCode), code) << xml;
        EXPECT_STREQ(info.errorPosition, rest);
        EXPECT_EQ(info.errorText, text);
    }
}

TEST(XXmlParser, StopsBeyond256LevelsAndKeepsWhatWasRead) {
    // The root counts as level 1, so 256 nested elements pass and the 257th fails. The largest
    // count shows that the limit holds however deep the text goes.
    for (const int levels : {256, 257, 200'000}) {
        const std::wstring xml = Repeated(L"<a>", levels) + Repeated(L"</a>", levels);
        CXXmlNode root;
        CXXmlParseInfo info;
        const wchar_t* end = root.Parse(xml.c_str(), info);
        EXPECT_EQ(end == nullptr, levels > 256);
        EXPECT_EQ(info.failed, levels > 256);
        EXPECT_EQ(DepthOf(root), 256);
    }
}

TEST(XXmlParser, ReadsNothingBeyondTextThatIsCutAtAnyPosition) {
    constexpr std::wstring_view kXml =
        LR"(<?xml v='1'?><!-- c --><a x="1\"" y='&amp;' z=3 w >t\<&lt;<b/> <![CDATA[d]]>)"
        LR"(<?pi?><c k = v>u</x></ c><!-- e --></a>)";
    // Each text ends right before a page that cannot be read.
    constexpr size_t kPage = 4096;
    // Both pages are reserved but only the first is committed, so touching the second faults at
    // once.
    void* pages = VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE, PAGE_NOACCESS);
    const ScopeExit release([&] { VirtualFree(pages, 0, MEM_RELEASE); });
    ASSERT_TRUE(VirtualAlloc(pages, kPage, MEM_COMMIT, PAGE_READWRITE));
    // Last character of the readable page. Committed memory starts as zeros and the copies below
    // end just before this spot, so it terminates each text.
    wchar_t* nul = static_cast<wchar_t*>(pages) + kPage / sizeof(wchar_t) - 1;

    for (size_t length = 0; length <= kXml.size(); ++length) {
        wchar_t* text = nul - length;
        std::ranges::copy(kXml.substr(0, length), text);
        // The loop variable is a copy, so each parse starts with unused error fields.
        for (CXXmlParseInfo info : {CXXmlParseInfo{}, g_XmlDefaultParseInfo,
                                    CXXmlParseInfo{.trim = true, .lenientEndTags = true}}) {
            CXXmlNode root;
            const wchar_t* end = root.Parse(text, info);
            EXPECT_TRUE(!end || (end >= text && end <= nul)) << text;
            // The name is stored only once the character after it has been read. That blank is at
            // index 25, so a text of 25 characters ending in <a leaves the name empty, and 26 give
            // a.
            EXPECT_EQ(root.name, length > kXml.find(L" x=") ? L"a" : L"") << text;
        }
    }
}

// Text from a phone may be long. At this size, work that grew with the square of the text would
// outlast the test's time limit by far.
TEST(XXml, ReadsAndWritesALongTextInOnePass) {
    constexpr int kCount = 200'000;
    const std::wstring xml = L"<a" + Repeated(L" x='1'", kCount) + L">" +
                             Repeated(L"&lt;t", kCount) +
                             Repeated(L"<b y='&quot;'>t</b> <!--c--> ", kCount) + L"</a>";
    CXXmlNode root;
    CXXmlParseInfo info;
    EXPECT_EQ(root.Parse(xml.c_str(), info), xml.c_str() + xml.size());
    EXPECT_EQ(root.GetAttributes().size(), size_t{kCount});
    EXPECT_EQ(root.text, Repeated(L"<t", kCount));
    // Stops the test on a mismatch, as back() below needs a child to exist.
    ASSERT_EQ(root.GetChildCount(), size_t{2 * kCount});
    EXPECT_STREQ(root.GetChildren().back()->name.c_str(), L"#COMMENT");

    const std::wstring written = root.ToText(g_XmlDefaultWriteOptions);
    CXXmlNode copy;
    // The writer puts the text on an indented line of its own after the children. Without
    // trimming, those line breaks and tabs would come back as part of the text and the outlines
    // would differ.
    CXXmlParseInfo trimming{.trim = true};
    copy.Parse(written.c_str(), trimming);
    EXPECT_FALSE(info.failed || trimming.failed);
    EXPECT_EQ(Outline(copy), Outline(root));
}

TEST(XXmlWriter, IndentsEncodesAndPutsTextAfterTheChildren) {
    CXXmlNode root;
    CXXmlParseInfo info;
    root.Parse(L"<a x='&quot;'>&lt;&amp;<b y='1' z=''/><c><d>t</d></c><!--<--><![CDATA[&]]></a>",
               info);

    // Comment and CDATA content is written as it is, while attribute values and text are encoded.
    // A node without children keeps its text on the same line as its tags.
    EXPECT_EQ(root.ToText(g_XmlDefaultWriteOptions),
              L"\r\n<a x=\"&quot;\" >"
              L"\r\n\t<b y=\"1\" z=\"\" />"
              L"\r\n\t<c>"
              L"\r\n\t\t<d>t</d>"
              L"\r\n\t</c>"
              L"\r\n\t<!--<-->"
              L"\r\n\t<![CDATA[&]]>"
              L"\r\n\t&lt;&amp;"
              L"\r\n</a>");
    EXPECT_EQ(root.ToText({.lineBreaks = false, .encode = false, .quote = L'\''}),
              L"<a x='\"' ><b y='1' z='' /><c><d>t</d></c><!--<--><![CDATA[&]]><&</a>");
}

TEST(XXmlWriter, WritesADocumentAsItsChildren) {
    CXXmlNode document;
    document.type = XXmlNodeType::Document;
    CXXmlNode* declaration = document.AddChild(L"xml", L"");
    declaration->type = XXmlNodeType::ProcessingInstruction;
    declaration->AddAttr(L"version", L"1.0");
    document.AddChild(L"a", L"");
    // The document writes its own line break and indent but no tag, and its children stay at depth
    // 1 instead of moving one level in.
    EXPECT_EQ(document.ToText({.depth = 1}), L"\r\n\t\r\n\t<?xml version=\"1.0\" ?>\r\n\t<a/>");
}

TEST(XXmlNode, FindsByExactName) {
    CXXmlNode root;
    CXXmlParseInfo info;
    root.Parse(L"<a X='0' x='1' x='2'><B>0</B><b>1</b><c/><b>2</b></a>", info);

    // Case matters and the first match wins, so neither X nor the second x is returned.
    EXPECT_STREQ(root.GetAttrText(L"x"), L"1");
    EXPECT_STREQ(root.GetChildText(L"b"), L"1");
    EXPECT_EQ(root.GetAttrText(L"b"), nullptr);
    EXPECT_EQ(root.GetChildText(L"x"), nullptr);
    const auto& all = root.GetChildren();
    // The pointers belong to the tree and come in document order.
    EXPECT_EQ(root.GetChildrenByName(L"b"), (std::vector{all[1].get(), all[3].get()}));
}

TEST(XXmlNode, MakesCopiesThatOutliveTheirSource) {
    CXXmlNode deep;
    CXXmlNode shallow;
    shallow.AddChild(L"old", L"");
    {
        CXXmlNode source;
        CXXmlParseInfo info;
        source.Parse(L"<a x='1'>t<b y='2'><c/></b></a>", info);
        deep.AddChildCopy(source);
        // Takes name, attributes and text, but no children, and drops the old child.
        shallow.CopyFrom(source);
    }
    // Copying a tree onto itself must not clear it before it has been read.
    deep.CopyTreeFrom(deep);
    EXPECT_EQ(Outline(deep), L"(a[x=1]{t}(b[y=2](c)))");
    EXPECT_EQ(Outline(shallow), L"a[x=1]{t}");
}

}  // namespace
