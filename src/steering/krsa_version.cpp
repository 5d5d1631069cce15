namespace krsa {
// Protocol version spoken by this library.
int protocolVersion() { return 7; }
}  // namespace krsa
