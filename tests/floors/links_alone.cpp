// Linked with every object of one library below core/ and what that library
// names as its own: it links only when nothing in it needs the Messenger's
// implementation or another component.
int main() {
    return 0;
}
