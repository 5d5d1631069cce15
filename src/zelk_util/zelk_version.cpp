namespace zelk {
// Version of the utility library's interface; bumped when records change shape.
int libraryVersion() { return 1; }
}  // namespace zelk
