#pragma once
// The embedded host: an in-memory drawing application with documents,
// sheets, placed symbols, connectors, a geometry service, a view and menus.
// It stands in for the drawing host where none is installed and is what the
// command line and the host window draw on.

#include <memory>
#include <string>
#include <vector>

#include "host/host_menus.h"
#include "host/host_sheet.h"
#include "host/sheet_name_set.h"
#include "hostif/host_application.h"

namespace tavlen::host {

class EmbeddedDocument;

// A document's sheet collection. Part of its document: the same object
// every time it is asked for.
class DocumentSheets : public HostSheets {
 public:
  explicit DocumentSheets(EmbeddedDocument& document) : document_(&document) {}
  std::shared_ptr<HostSheet> Add(const std::string& name) override;
  int32_t Count() const override;
  std::shared_ptr<HostSheet> Item(int32_t index) override;

 private:
  EmbeddedDocument* document_;
};

class EmbeddedDocument : public HostDocument,
                         public std::enable_shared_from_this<EmbeddedDocument> {
 public:
  explicit EmbeddedDocument(std::shared_ptr<SymbolLibrary> library)
      : library_(std::move(library)) {}

  std::shared_ptr<HostSheets> Sheets() override { return {shared_from_this(), &sheetCollection_}; }
  std::shared_ptr<HostSheet> CurrentSheet() override { return current_; }

  // A new sheet at the end; an empty name or one that a sheet already has
  // is refused.
  std::shared_ptr<EmbeddedSheet> AddSheet(const std::string& name);
  void SetCurrentSheet(std::shared_ptr<EmbeddedSheet> sheet) { current_ = std::move(sheet); }
  const std::vector<std::shared_ptr<EmbeddedSheet>>& SheetList() const { return sheets_; }
  const std::shared_ptr<EmbeddedSheet>& Current() const { return current_; }

 private:
  std::shared_ptr<SymbolLibrary> library_;
  std::shared_ptr<ConnectorPool> connectors_ = std::make_shared<ConnectorPool>();
  std::vector<std::shared_ptr<EmbeddedSheet>> sheets_;
  SheetNameSet names_;  // each sheet's own name text
  std::shared_ptr<EmbeddedSheet> current_;
  DocumentSheets sheetCollection_{*this};
};

class EmbeddedView : public HostView {
 public:
  void Fit() override { ++fits_; }
  int Fits() const { return fits_; }

 private:
  int fits_ = 0;
};

class EmbeddedHost : public HostApplication, public std::enable_shared_from_this<EmbeddedHost> {
 public:
  // Bare symbol file names resolve against `symbolFolder`.
  static std::shared_ptr<EmbeddedHost> Create(std::string symbolFolder);

  void SetCancelled(bool cancelled) override { cancelled_ = cancelled; }
  std::shared_ptr<HostMenuCollection> Menus() override { return menus_; }
  std::shared_ptr<EmbeddedMenuCollection> MenuModel() const { return menus_; }
  std::shared_ptr<HostDocument> ActiveDocument() override { return active_; }
  std::shared_ptr<HostView> View() override { return view_; }
  std::shared_ptr<HostGeometryService> GeometryService() override { return geometry_; }

  // Opens a new document without sheets and makes it the active one.
  std::shared_ptr<EmbeddedDocument> NewDocument();
  // A document without sheets on this host's symbols, not yet open (one
  // being read from a file).
  std::shared_ptr<EmbeddedDocument> MakeDocument() const;
  // Opens `document` and makes it the active one.
  void AddDocument(std::shared_ptr<EmbeddedDocument> document);
  std::shared_ptr<EmbeddedDocument> Active() const { return active_; }
  bool Cancelled() const { return cancelled_; }
  const EmbeddedView& ViewState() const { return *view_; }
  SymbolLibrary& Symbols() { return *library_; }

 private:
  explicit EmbeddedHost(std::string symbolFolder);
  std::shared_ptr<SymbolLibrary> library_;
  std::shared_ptr<EmbeddedMenuCollection> menus_;
  std::vector<std::shared_ptr<EmbeddedDocument>> documents_;
  std::shared_ptr<EmbeddedDocument> active_;
  std::shared_ptr<EmbeddedView> view_ = std::make_shared<EmbeddedView>();
  std::shared_ptr<EmbeddedGeometryService> geometry_ = std::make_shared<EmbeddedGeometryService>();
  bool cancelled_ = false;
};

class EmbeddedContext : public HostContext {
 public:
  explicit EmbeddedContext(std::shared_ptr<HostApplication> application)
      : application_(std::move(application)) {}
  std::shared_ptr<HostApplication> VexApplication() override { return application_; }

 private:
  std::shared_ptr<HostApplication> application_;
};

// The basic command the embedded host hands to a command's control: the
// host raises the command's events through it and reads back whether the
// command has ended.
class EmbeddedBasicCommand : public HostBasicCommand {
 public:
  explicit EmbeddedBasicCommand(std::shared_ptr<HostApplication> application)
      : context_(std::make_shared<EmbeddedContext>(std::move(application))) {}

  void BindControl(HostCommandEvents* events) override { events_ = events; }
  std::shared_ptr<HostContext> Context() override { return context_; }
  void SetEnded(bool ended) override { ended_ = ended; }

  // Each does nothing while no control holds the command.
  void RaiseActivate();
  void RaiseDeactivate();
  void RaiseTerminate();
  bool Ended() const { return ended_; }
  bool Bound() const { return events_ != nullptr; }

 private:
  std::shared_ptr<EmbeddedContext> context_;
  HostCommandEvents* events_ = nullptr;
  bool ended_ = false;
};

// Runs one command without a window of its own (the chart commands draw
// through it): raises Initialize when the command is handed over, and
// the other events when the host calls for them.
class EmbeddedCommandControl : public HostCommandControl {
 public:
  explicit EmbeddedCommandControl(std::shared_ptr<HostApplication> application)
      : context_(std::make_shared<EmbeddedContext>(std::move(application))) {}

  void SetEvents(HostCommandEvents* events) override { events_ = events; }
  void SetCommand(std::shared_ptr<HostBasicCommand> command) override;
  std::shared_ptr<HostContext> Context() override { return context_; }
  void SetEnded(bool ended) override { ended_ = ended; }

  void RaiseActivate();
  void RaiseDeactivate();
  void RaiseTerminate();
  bool Ended() const { return ended_; }

 private:
  std::shared_ptr<EmbeddedContext> context_;
  std::shared_ptr<HostBasicCommand> command_;
  HostCommandEvents* events_ = nullptr;
  bool ended_ = false;
};

}  // namespace tavlen::host
