// Hand-written members of KxMappedItem, included into the generated class
// body.

/// Marks the item as being drawn. False when it already was: the map it places
/// draws the item again, which drawing must refuse instead of recursing.
bool beginDrawing() const { return !m_drawing.exchange(true); }
/// Gives the mark back when drawing the item ends, on every path out.
void endDrawing() const { m_drawing.exchange(false); }

private:
// No attribute: no generic family reads, copies, compares or lists it, and a
// new or copied item starts unmarked.
mutable std::atomic<bool> m_drawing{false};

public:
