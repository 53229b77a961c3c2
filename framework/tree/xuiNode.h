#pragma once
// The base of every element of a document: a kind, a parent, a flag word and
// a name (the XML id). Kind tests go through isKindOf, never through RTTI.
//
// Ownership: containers and groups own their children (std::unique_ptr); the
// parent link is a plain back pointer. A node is built detached and handed
// to its owner; it changes owner only by passing that unique_ptr on (what
// removeChild, replaceChild and takeFromParent return) or in one step with
// moveNode, so no node ever has two owners or none.
//
// The flag word, and what each state means to the traversals:
//
//   state    bits set          updated  drawn  offered  picked  found by  update region
//                                              events           search    gathered
//   shown    all (15)          yes      yes    yes      yes     yes       yes
//   frozen   traverse|render   no       yes    no       yes     yes       yes
//   hidden   traverse          no       no     no       no      yes       no
//   skipped  traverse clear    no       no     no       no      yes       no
//
// A cleared update or render bit switches that step off for the whole
// subtree; a cleared traverse bit keeps every walk except the search out of
// the subtree. Every change goes through setFlagBits / setFlags, which then
// calls flagsChanged: a control (auto-invalidate on) adds its whole rect to
// the document's dirty region there, so showing, hiding and freezing redraw
// its area. A hidden control's own moves still reach the dirty region (the
// invalidation is direct); only its update region waits, because the
// invalidate walk gathers from rendered nodes alone.
#include <memory>
#include <string>
#include <string_view>

namespace lum {

// The engine's kinds. Game kinds are 101 to 191.
enum NodeTypeId : int {
    kNodeClock = 1,
    kNodeControl = 2,
    kNodeButton = 3,
    kNodeCheckbox = 4,
    kNodeContainer = 5,
    kNodeDialog = 6,
    kNodeFrame = 7,
    kNodeImage = 8,
    kNodeLabel = 9,
    kNodeSlider = 10,
    kNodeUse = 11,
    kNodeCursor = 12,
    kNodeCursorShape = 13,
    kNodeGroup = 14,
    kNodeDocument = 15,
    kNodeKern = 16,
    kNodeResource = 17,
    kNodeAudioStream = 18,
    kNodeFont = 19,
    kNodeMusicPlayer = 20,
    kNodeMusicTrack = 21,
    kNodeSFX = 22,
    kNodeTexture = 23,
};

enum NodeFlags : int {
    kNodeTraverse = 1,
    kNodeUpdate = 2,
    kNodeRender = 4,
    kNodeEvents = 8,
    kNodeAllFlags = 15,
    kNodeShownBits = kNodeUpdate | kNodeRender | kNodeEvents,
    kNodeFrozenBits = kNodeUpdate | kNodeEvents,
};

// The engine's fixed kind table: is a node of type `type` a `kind`?
// Kind 2 holds 2-5 and 7-12, kind 5 holds 5 and 6, kind 14 holds 14 and 15,
// kind 17 holds 17-23; kind 6 holds no engine type; any other engine kind
// (1-23) holds only itself; kinds outside 1-23 hold nothing.
bool engineIsKindOf(int type, int kind);

class xuiNode {
public:
    virtual ~xuiNode() = default;
    xuiNode& operator=(const xuiNode&) = delete;

    // The engine's classes answer from the kind table with their own type;
    // game classes answer their own kind and their engine bases' kinds.
    virtual bool isKindOf(int kind) const { return engineIsKindOf(type_, kind); }
    // Called whenever the parent link is set, null when detached.
    virtual void parentChanged(xuiNode* newParent) { (void)newParent; }
    virtual void flagsChanged(int flags) { (void)flags; }

    int getTypeId() const { return type_; }
    xuiNode* getParent() const { return parent_; }
    // Sets the back link and calls parentChanged. Owners call it; the loader
    // also uses it for nodes it keeps unlinked (a resource inside a container).
    void setParent(xuiNode* parent);

    int getFlags() const { return flags_; }
    bool hasFlags(int bits) const { return (flags_ & bits) == bits; }
    // flags |= bits when on, else flags &= ~bits; then flagsChanged.
    void setFlagBits(int bits, bool on);
    // Replaces the whole word, then flagsChanged.
    void setFlags(int flags);
    void show() { setFlagBits(kNodeShownBits, true); }
    void hide() { setFlagBits(kNodeShownBits, false); }
    void freeze() { setFlagBits(kNodeFrozenBits, false); }
    void unfreeze() { setFlagBits(kNodeFrozenBits, true); }

    const std::wstring& getName() const { return name_; }
    void setName(std::wstring_view name) { name_.assign(name); }

    // True when this node is `node` or lies under it.
    bool isInside(const xuiNode* node) const;

protected:
    explicit xuiNode(int type) : type_(type) {}
    // A clone keeps type, parent link and flags, but is unnamed until named
    // (and is nobody's child until an owner adopts it).
    xuiNode(const xuiNode& other) : type_(other.type_), parent_(other.parent_), flags_(other.flags_) {}

private:
    int type_;
    xuiNode* parent_ = nullptr;
    int flags_ = kNodeAllFlags;
    std::wstring name_;
};

// Takes a node out of the container or group that owns it (with that owner's
// detach rules and hooks) and hands it over. Null when the node is null or no
// owner holds it (a root, a detached node, an unlinked resource).
std::unique_ptr<xuiNode> detachNode(xuiNode* node);

// Only controls (kind 2 or 5) are children of containers.
bool isContainerChildKind(const xuiNode* node);

template <class T>
std::unique_ptr<T> takeFromParent(T* node) {
    // detachNode hands back the very pointer it was given.
    return std::unique_ptr<T>(static_cast<T*>(detachNode(node).release()));
}

// Moves a node to the end of another container or group. Refused (false,
// nothing changes) when the node has no owner, when the new parent can't hold
// it (a container holds controls only) or when the new parent is the node
// itself or lies under it.
bool moveNode(xuiNode* node, xuiNode* newParent);

}  // namespace lum
