/*
 * Keeps documents and their sheets in memory and passes command events on to whoever listens. The
 * host shares one symbol library with every document it makes, and a document keeps its sheets
 * both in order and by name. Events reach a command only after a listener is set; until then
 * raising one does nothing.
 */
#include "host/embedded_host.h"

#include "hostif/trap.h"
#include "localization/user_locale.h"

namespace tavlen::host {

std::shared_ptr<HostSheet> DocumentSheets::Add(const std::string& name) {
  return document_->AddSheet(name);
}

int32_t DocumentSheets::Count() const {
  return static_cast<int32_t>(document_->SheetList().size());
}

std::shared_ptr<HostSheet> DocumentSheets::Item(int32_t index) {
  const auto& sheets = document_->SheetList();
  // Sheets count from 1: with three sheets, 1 to 3 pass and 3 reads element 2. The test for below
  // 1 comes first, since a negative index cast to size_t would be huge.
  if (index < 1 || static_cast<size_t>(index) > sheets.size())
    throw Failure(9, "Subscript out of range: no sheet " + std::to_string(index));
  return sheets[static_cast<size_t>(index - 1)];
}

std::shared_ptr<EmbeddedSheet> EmbeddedDocument::AddSheet(const std::string& name) {
  if (name.empty()) throw Failure(5, "Invalid procedure call or argument: a sheet needs a name");
  // weak_from_this is empty unless a shared_ptr owns the document, so documents are made with
  // make_shared.
  sheets_.push_back(std::make_shared<EmbeddedSheet>(name, weak_from_this(), library_, connectors_));
  // Filed by the sheet's own name text, which lives as long as the sheet.
  if (!names_.Insert(sheets_.back()->NameText())) {
    sheets_.pop_back();
    throw Failure(5, "A sheet named \"" + name + "\" exists already");
  }
  return sheets_.back();
}

EmbeddedHost::EmbeddedHost(std::string symbolFolder)
    : library_(std::make_shared<SymbolLibrary>(std::move(symbolFolder))),
      menus_(EmbeddedMenuCollection::StandardMenus(SplitLocaleName(UserLocaleName()).language)) {}

std::shared_ptr<EmbeddedHost> EmbeddedHost::Create(std::string symbolFolder) {
  return std::shared_ptr<EmbeddedHost>(new EmbeddedHost(std::move(symbolFolder)));
}

std::shared_ptr<EmbeddedDocument> EmbeddedHost::NewDocument() {
  library_->Refresh();  // a new document sees the symbol files as they are now
  AddDocument(MakeDocument());
  return active_;
}

std::shared_ptr<EmbeddedDocument> EmbeddedHost::MakeDocument() const {
  return std::make_shared<EmbeddedDocument>(library_);
}

void EmbeddedHost::AddDocument(std::shared_ptr<EmbeddedDocument> document) {
  documents_.push_back(std::move(document));
  // The argument has been moved from, so the pointer is taken back from the list.
  active_ = documents_.back();
}

void EmbeddedCommandControl::SetCommand(std::shared_ptr<HostBasicCommand> command) {
  command_ = std::move(command);
  // Cleared before Initialize, so a command that ends itself in that event stays ended.
  ended_ = false;
  if (events_) events_->Initialize();
}

void EmbeddedBasicCommand::RaiseActivate() {
  if (events_) events_->Activate();
}
void EmbeddedBasicCommand::RaiseDeactivate() {
  if (events_) events_->Deactivate();
}
void EmbeddedBasicCommand::RaiseTerminate() {
  if (events_) events_->Terminate();
}

void EmbeddedCommandControl::RaiseActivate() {
  if (events_) events_->Activate();
}
void EmbeddedCommandControl::RaiseDeactivate() {
  if (events_) events_->Deactivate();
}
void EmbeddedCommandControl::RaiseTerminate() {
  if (events_) events_->Terminate();
}

}  // namespace tavlen::host
