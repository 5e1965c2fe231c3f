// Read-only values of the object definitions: the document's element and
// attribute names, the file suffixes, the tag of secondary parts and the
// loader's constants.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor::definition_constants {

// Element names.
inline constexpr char kRootElement[] = "object";
inline constexpr char kLinePartElement[] = "lines";
// The sections of a staged definition: space-separated name fragments.
inline constexpr char kSectionElement[] = "section";
inline constexpr char kHideAttribute[] = "hide";
inline constexpr char kLaunchAttribute[] = "launch";
inline constexpr char kFacePartElement[] = "faces";
inline constexpr char kLinePointElement[] = "point";
inline constexpr char kFacePointElement[] = "vertex";
inline constexpr char kLinkElement[] = "link";
inline constexpr char kFaceElement[] = "face";

// Attribute names.
inline constexpr char kFileAttribute[] = "file";
inline constexpr char kIdAttribute[] = "id";
inline constexpr char kXAttribute[] = "x";
inline constexpr char kYAttribute[] = "y";
inline constexpr char kZAttribute[] = "z";
inline constexpr char kRedAttribute[] = "red";
inline constexpr char kGreenAttribute[] = "green";
inline constexpr char kBlueAttribute[] = "blue";
inline constexpr char kAlphaAttribute[] = "alpha";
inline constexpr char kFirstAttribute[] = "first";
inline constexpr char kSecondAttribute[] = "second";
inline constexpr char kThirdAttribute[] = "third";

// A part file name holding the tag anywhere makes a secondary part.
inline constexpr char kSecondaryTag[] = "_pieces";
inline constexpr char kPathSeparator = '/';
inline constexpr char kExtensionSeparator = '.';
inline constexpr char kBinarySuffix[] = ".bdef";
inline constexpr char kDocumentSuffix[] = ".xml";

// The binary form: its version, and the length every name stays below.
inline constexpr uint32_t kBinaryVersion = 4;
inline constexpr uint32_t kBinaryNameLimit = 512;
// The largest binary file and the largest document read whole.
inline constexpr uint64_t kBinaryFileLimit = 64u << 20;
inline constexpr uint64_t kDocumentFileLimit = 64u << 20;
// What the log says a document lost: the whole of it, or its bad links and faces.
inline constexpr char kRefusedNoParse[] = "refused, it does not parse: ";
inline constexpr char kRefusedTooDeep[] = "refused, its elements nest deeper than ";
inline constexpr char kRefusedTooDeepEnd[] = " levels";
inline constexpr char kRefusedNoRoot[] = "refused, it has no <object> element";
inline constexpr char kRefusedTooLarge[] = "refused unread, its {} bytes are more than the {} a document may have";
inline constexpr char kRefusedSkipped[] = " links or faces naming no point of their part were skipped";
// The type of the record a definition's kind parameters are read from.
inline constexpr char kKindRecordType[] = "KindParamRecord";

// No alpha seen yet.
inline constexpr float kAlphaSentinel = -1.0f;
// Triangle normals not longer than this stay unnormalised.
inline constexpr float kNormalThreshold = 1.0e-6f;

// Requests hold names of at most this many characters and a terminator.
inline constexpr size_t kRequestNameSize = 260;
// The fourth component of the triangle colour the cache loads with.
inline constexpr float kTriangleAlpha = 0.5f;

}  // namespace vantor::definition_constants
